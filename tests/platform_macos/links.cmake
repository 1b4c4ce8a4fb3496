set(AREA_LINKS scenedoc_core_macos)
