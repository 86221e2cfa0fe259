/*
 * Fetches a community file with one GET and, for record lists, parses its text into records for
 * the given list. Failures come back as a reason text and not as a value. RecordListStatusTexts
 * gives each list a fixed set of loading, loaded and failed status texts.
 */
#include "online/CommunityFetch.h"

#include "online/OnlineFailure.h"
#include "services/HttpClient.h"
#include "services/LocalLiteral.h"

namespace tvr {

OnlineResult<Text> FetchCommunityFile(std::string_view address, const OnlineRequestContext& context) {
    // An empty address returns the "not set" reason without sending anything.
    if (address.empty()) return {{}, AddressNotSetReason()};
    HttpRequestArgs args;
    args.url = Text(address);
    const HttpResult reply = SendHttpRequest(args, context.options, context.stop);
    // A reply that is not usable is turned into a reason by using the context, which can tell a
    // stop from an action's time running out.
    if (!IsUsableReply(reply.outcome)) return {{}, OnlineFailureReason(reply.outcome, context)};
    return {TextFromBytes(reply.body), {}};
}

OnlineResult<std::vector<RecordFields>> FetchRecordList(RecordList list, std::string_view address,
                                                        const OnlineRequestContext& context) {
    OnlineResult<Text> file = FetchCommunityFile(address, context);
    // The file's failure reason is passed on unchanged, and the value stays empty.
    if (!file) return {{}, std::move(file.failure)};
    // How the text is split into fields depends on the kind of list.
    return {ParseRecordListText(list, *file.value), {}};
}

const RecordListStatus& RecordListStatusTexts(RecordList list) {
    // These are function-local statics, built once on the first call. The returned references stay
    // valid for the rest of the program.
    static const RecordListStatus endpoints{LOCAL_TEXT("正在刷新最新接口..."),
                                            LOCAL_TEXT("最新接口资源获取完毕！"),
                                            LOCAL_TEXT("最新接口资源获取失败：")};
    static const RecordListStatus sites{LOCAL_TEXT("正在刷新最新网站..."),
                                        LOCAL_TEXT("最新网站资源获取完毕！"),
                                        LOCAL_TEXT("最新网站资源获取失败：")};
    static const RecordListStatus orderTakers{LOCAL_TEXT("正在获取---接单人员信息..."),
                                              LOCAL_TEXT("最新接单人员---信息获取完毕！"),
                                              LOCAL_TEXT("接单人员---信息获取失败：")};
    static const RecordListStatus groups{LOCAL_TEXT("正在获取---最新编程群..."),
                                         LOCAL_TEXT("最新编程群---信息获取完毕！"),
                                         LOCAL_TEXT("编程群---信息获取失败：")};
    switch (list) {
        case RecordList::SharedEndpoints:
            return endpoints;
        case RecordList::SharedSites:
            return sites;
        case RecordList::OrderTakers:
            return orderTakers;
        case RecordList::ProgrammingGroups:
            // ProgrammingGroups falls out of the switch to the final return, and so would any
            // value outside the four cases.
            break;
    }
    return groups;
}

}  // namespace tvr
