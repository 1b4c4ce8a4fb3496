set(AREA_LINKS vemro_common scenedoc_core)
