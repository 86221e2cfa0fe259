#pragma once
// The pictures of the window frame live in a resource file compiled into a
// static library; this registers them (once) before the first use.
namespace tvr {
void InitShellResources();
}
