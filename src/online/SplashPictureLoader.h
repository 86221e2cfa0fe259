#pragma once
// The splash picture's start-up loader: fetches the picture that the splash
// page names, shows it on the splash and keeps it as q.jpg in the data
// folder for the next start. Nothing changes, and nothing is reported, when
// any step fails.
#include "online/SplashPictureFetch.h"

namespace tvr {

class PageHost;

void InstallSplashPictureLoader(PageHost& host, SplashFetchLimits limits = {});

}  // namespace tvr
