#pragma once
// The bodies of the six start-up loader threads, started in this order.
// A body that is not set runs as an empty function.
#include "app/LoaderThreads.h"

namespace tvr {

struct StartUpLoaders {
    LoaderBody loadRemoteConfiguration;
    LoaderBody restoreSavedSettings;
    LoaderBody loadSnippetToolbar;
    LoaderBody loadRegexReference;
    LoaderBody loadColourGrid;
    LoaderBody loadSplashPicture;
};

}  // namespace tvr
