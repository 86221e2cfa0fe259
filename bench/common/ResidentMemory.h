#pragma once
// The resident memory of the benchmark's process, for figures of the memory
// a page keeps after an action, and the peak memory a piece of work needs.
#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status ("VmRSS:", "VmHWM:") in MB, or -1.
inline double StatusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string name(field);
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0) return std::strtod(line.c_str() + name.size(), nullptr) / 1024.0;
    return -1;
}

// VmRSS in MB, or -1.
inline double ResidentMb() { return StatusMb("VmRSS:"); }

// How far the resident memory rose above its level before `work` while it
// ran, in MB: the kernel's peak mark is reset to the present level first.
template <typename Work>
double PeakGrowthMb(Work&& work) {
    std::ofstream("/proc/self/clear_refs") << "5";
    const double before = ResidentMb();
    work();
    return StatusMb("VmHWM:") - before;
}

}  // namespace bench
