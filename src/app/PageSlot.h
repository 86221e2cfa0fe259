#pragma once
// Where a page form goes: a page of one of the frame's paged controls, named
// by typed constants so that a page never looks the frame up by name.
namespace tvr {

// The paged controls of the main window's frame.
enum class PagedControlId {
    Main,              // 高级选择夹1: the six tool pages
    Home,              // 高级选择夹7
    TextTools,         // 高级选择夹11
    DebugTools,        // 高级选择夹2
    RegexExpression,   // 高级选择夹4: 表达式 and the start tab 开始匹配
    RegexPages,        // 高级选择夹5
    GreedyCommands,    // 高级选择夹10
    PostReply,         // 高级选择夹3
    LinkCheck,         // 高级选择夹13
    Resources,         // 高级选择夹8
    ResourceCommands,  // 高级选择夹12
    Toolbox,           // 高级选择夹9
    XmlTools,          // 高级选择夹6
};

struct PageSlot {
    PagedControlId control;
    int page;
};

namespace PageSlots {
inline constexpr PageSlot kAbout{PagedControlId::Main, 5};
inline constexpr PageSlot kNews{PagedControlId::Home, 0};
inline constexpr PageSlot kMarket{PagedControlId::Home, 1};
inline constexpr PageSlot kFeedback{PagedControlId::Home, 2};
inline constexpr PageSlot kEncoding{PagedControlId::TextTools, 0};
inline constexpr PageSlot kEncryption{PagedControlId::TextTools, 1};
inline constexpr PageSlot kFileSearch{PagedControlId::TextTools, 2};
inline constexpr PageSlot kJsonBuilder{PagedControlId::TextTools, 3};
inline constexpr PageSlot kRegexDebug{PagedControlId::DebugTools, 0};
inline constexpr PageSlot kPostDebug{PagedControlId::DebugTools, 1};
inline constexpr PageSlot kJsonParse{PagedControlId::DebugTools, 2};
inline constexpr PageSlot kLinkCheck{PagedControlId::DebugTools, 3};
inline constexpr PageSlot kRegexExpression{PagedControlId::RegexExpression, 0};
inline constexpr PageSlot kRegexStartMatch{PagedControlId::RegexExpression, 1};
inline constexpr PageSlot kRegexSyntax{PagedControlId::RegexPages, 0};
inline constexpr PageSlot kRegexSubject{PagedControlId::RegexPages, 1};
inline constexpr PageSlot kRegexResults{PagedControlId::RegexPages, 2};
inline constexpr PageSlot kRegexGreedy{PagedControlId::RegexPages, 3};
inline constexpr PageSlot kTextBetween{PagedControlId::RegexPages, 4};
inline constexpr PageSlot kTextSplit{PagedControlId::RegexPages, 5};
inline constexpr PageSlot kRegexExamples{PagedControlId::RegexPages, 6};
inline constexpr PageSlot kReplyText{PagedControlId::PostReply, 0};
inline constexpr PageSlot kReplyHeaders{PagedControlId::PostReply, 1};
inline constexpr PageSlot kReplyCookies{PagedControlId::PostReply, 2};
inline constexpr PageSlot kPictureCheck{PagedControlId::LinkCheck, 0};
inline constexpr PageSlot kMediaCheck{PagedControlId::LinkCheck, 1};
inline constexpr PageSlot kResourceArea{PagedControlId::Resources, 0};
inline constexpr PageSlot kSiteShare{PagedControlId::Resources, 1};
inline constexpr PageSlot kEndpointShare{PagedControlId::Resources, 2};
inline constexpr PageSlot kUnpack{PagedControlId::Toolbox, 0};
inline constexpr PageSlot kDrawing{PagedControlId::Toolbox, 1};
inline constexpr PageSlot kColourPick{PagedControlId::Toolbox, 2};
inline constexpr PageSlot kXmlTool{PagedControlId::Toolbox, 3};
inline constexpr PageSlot kXmlBackground{PagedControlId::XmlTools, 0};
inline constexpr PageSlot kXmlPressedState{PagedControlId::XmlTools, 1};
}  // namespace PageSlots

}  // namespace tvr
