// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <emscripten/val.h>

#include <string>

namespace minurix {

// A file the core made, as the page's own Uint8Array: a copy, which stays when the core's memory
// grows, and bytes, since a string would lose the byte order mark in the browser's UTF-8 decoder.
inline emscripten::val AlsBytes(const std::string& datei) {
    return emscripten::val::global("Uint8Array")
        .new_(emscripten::typed_memory_view(datei.size(),
                                            reinterpret_cast<const unsigned char*>(datei.data())));
}

} // namespace minurix
