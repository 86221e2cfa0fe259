#include "online/CommunityFetch.h"

#include "services/HttpClient.h"
#include "services/LocalLiteral.h"

namespace tvr {

std::optional<Text> FetchCommunityFile(std::string_view address, const OnlineRequestContext& context) {
    if (address.empty()) return std::nullopt;
    HttpRequestArgs args;
    args.url = Text(address);
    const HttpResult reply = SendHttpRequest(args, context.options, context.stop);
    if (!reply.outcome.completed() || reply.outcome.statusCode < 200 || reply.outcome.statusCode > 299)
        return std::nullopt;
    return TextFromBytes(reply.body);
}

std::optional<std::vector<RecordFields>> FetchRecordList(RecordList list, std::string_view address,
                                                         const OnlineRequestContext& context) {
    const std::optional<Text> file = FetchCommunityFile(address, context);
    if (!file) return std::nullopt;
    return ParseRecordListText(list, *file);
}

const RecordListStatus& RecordListStatusTexts(RecordList list) {
    static const RecordListStatus endpoints{LOCAL_TEXT("正在刷新最新接口..."),
                                            LOCAL_TEXT("最新接口资源获取完毕！"),
                                            LOCAL_TEXT("最新接口资源获取失败,请检查网络连接！")};
    static const RecordListStatus sites{LOCAL_TEXT("正在刷新最新网站..."),
                                        LOCAL_TEXT("最新网站资源获取完毕！"),
                                        LOCAL_TEXT("最新网站资源获取失败,请检查网络连接！")};
    static const RecordListStatus orderTakers{LOCAL_TEXT("正在获取---接单人员信息..."),
                                              LOCAL_TEXT("最新接单人员---信息获取完毕！"),
                                              LOCAL_TEXT("接单人员---信息获取失败,请检查网络连接！")};
    static const RecordListStatus groups{LOCAL_TEXT("正在获取---最新编程群..."),
                                         LOCAL_TEXT("最新编程群---信息获取完毕！"),
                                         LOCAL_TEXT("编程群---信息获取失败,请检查网络连接！")};
    switch (list) {
        case RecordList::SharedEndpoints:
            return endpoints;
        case RecordList::SharedSites:
            return sites;
        case RecordList::OrderTakers:
            return orderTakers;
        case RecordList::ProgrammingGroups:
            break;
    }
    return groups;
}

}  // namespace tvr
