// The material parameters behind each channel of a standard material: where its colour,
// brightness and shader stand in the material's container. They are the ids the material-file
// library's channel tables give (Color, Brightness and Texture of CHCOL, CHLUM, CHTRA and the
// others), so a colour or texture set through a channel lands where a library material has it.
#pragma once

#include "scenedoc_types.h"

namespace host {

struct ChannelParameters {
  scenedoc::Int32 index;       // the channel's index, 0 to 13
  scenedoc::Int32 color;       // Vector parameter; 0: the channel has none
  scenedoc::Int32 brightness;  // Float parameter; 0: none
  scenedoc::Int32 shader;      // link parameter of the channel's shader; 0: none
};

// By channel index. Channel 9 has no parameters of its own. Reflection (3) and specular (8) keep
// the older ids, which a save rewrites from the material's reflectance layers.
inline constexpr ChannelParameters kChannelParameters[] = {
    {0, 2100, 2101, 8000},  // colour
    {1, 2300, 2301, 8002},  // luminance
    {2, 2400, 2401, 8003},  // transparency
    {3, 2500, 2501, 8004},  // reflection
    {4, 2600, 2601, 8005},  // environment
    {5, 2700, 2701, 0},     // fog
    {6, 0, 0, 8006},        // bump
    {7, 2900, 0, 8007},     // alpha
    {8, 3100, 3101, 8008},  // specular
    {9, 0, 0, 0},           // specular colour
    {10, 3200, 3201, 0},    // glow
    {11, 0, 0, 8009},       // displacement
    {12, 0, 2200, 8001},    // diffusion
    {13, 0, 0, 8012},       // normal
};

}  // namespace host
