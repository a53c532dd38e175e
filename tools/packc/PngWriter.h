#pragma once

#include <string>

// Encodes a Cairo ARGB32 surface's pixels (premultiplied, native-endian
// 0xAARRGGBB words) as a PNG the way Cairo's own writer would: 8-bit RGB
// when every pixel is opaque, 8-bit RGBA with straight colours otherwise,
// and the same white background chunk. Only the compression differs (no row
// filter, a faster zlib level): the pixels decoded are the same.
std::string EncodePng(const unsigned char* pixels, int width, int height, int stride);
