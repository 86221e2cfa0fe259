#pragma once
// The state that the tools share for the whole run. One object, created by
// the program's entry before the main window and destroyed after every
// worker has been joined. It is read and written on the UI thread only:
// workers get copies of what they need before they start and hand results
// back through the dispatcher.
#include <cstdint>
#include <filesystem>

#include "app/RemoteConfig.h"
#include "services/Text.h"

namespace tvr {

struct ProcessState {
    int splashTickCount = 0;
    int findHitCount = 0;
    // Background of the navigation buttons that are not current (0x00BBGGRR).
    std::int32_t navButtonColour = 0;
    RemoteConfig remoteConfig;
    int regexGroupCount = 0;
    int pressedStateAngle = 0;
    int contextEditorIndex = 0;
    Text lastWebAddress;
    Text replyEncoding;
    Text regexExamplesText;
    bool colourPickActive = false;
    Text encryptedExpression;
    Text expressionPassword;
    std::filesystem::path dataFolder;
    Text gradientType = "radial";
    int gradientAngle = 0;
    int insertTargetItem = 0;
    std::filesystem::path extractTargetFolder;
};

}  // namespace tvr
