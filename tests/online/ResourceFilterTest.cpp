// The rows the shown resource list gets by category and by file name, and
// the share links built from file ids.
#include <gtest/gtest.h>

#include "online/ResourceFilter.h"
#include "support/LocalText.h"

namespace tvr {
namespace {

ResourceRow Row(const char* category, const char* name, bool featured = false) {
    ResourceRow row;
    row.columns = {"7", L(category), L(name), "1 K", "2024", std::string("id-") + name};
    row.value = featured ? kFeaturedItemValue : 0;
    return row;
}

// A full list as a listing leaves it: the featured rows first.
std::vector<ResourceRow> FullList() {
    return {
        Row("UI", "ui素材包", true), Row("蓝鸟源码", "蓝鸟源码合集.zip", true),
        Row("", "readme.txt", true), Row("E4A源码", "天气.e4a"),
        Row("蓝鸟源码", "蓝鸟.zip"), Row("精选源码", "精选.zip"),
        Row("app", "demo.apk"),      Row("精选app", "Demo.APK"),
        Row("APK", "other.apk"),     Row("UI", "按钮.png"),
    };
}

// "name/picture" for each shown row, after checking the numbering.
std::vector<std::string> Shown(const std::vector<ResourceRow>& rows) {
    std::vector<std::string> shown;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].columns[kNumberColumn], std::to_string(i + 1));
        shown.push_back(rows[i].fileName() + "/" + std::to_string(rows[i].picture));
    }
    return shown;
}

std::vector<std::string> Names(std::initializer_list<const char*> names) {
    std::vector<std::string> out;
    for (const char* name : names) out.push_back(L(name));
    return out;
}

TEST(ResourceFilterTest, ACategoryShowsEveryFeaturedRowThenTheRowsHoldingItsKeyword) {
    const std::vector<std::string> featured = Names({"ui素材包/0", "蓝鸟源码合集.zip/0", "readme.txt/0"});
    struct Case {
        const char* leaf;
        std::vector<std::string> after;  // behind the featured rows
    } cases[] = {
        // Containment: "源码" takes in 蓝鸟源码 and 精选源码, featured rows again too.
        {"E4A源码", Names({"蓝鸟源码合集.zip/1", "天气.e4a/1", "蓝鸟.zip/1", "精选.zip/1"})},
        // Exact case: "app" is not "APK".
        {"APP", Names({"demo.apk/1", "Demo.APK/1"})},
        {"精选APP", Names({"Demo.APK/1"})},
        {"UI美化", Names({"ui素材包/1", "按钮.png/1"})},
        {"教程", {}},
        // A group node's text is no leaf: the featured rows alone.
        {"E4A资源", {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> expected = featured;
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(Shown(RowsOfCategory(FullList(), L(c.leaf))), expected) << c.leaf;
    }
    EXPECT_TRUE(RowsOfCategory({}, L("APP")).empty());
}

TEST(ResourceFilterTest, TheSearchFindsFileNamesIgnoringLetterCase) {
    struct Case {
        const char* text;
        std::vector<std::string> shown;
    } cases[] = {
        {"APK", Names({"demo.apk/1", "Demo.APK/1", "other.apk/1"})},
        {"源码", Names({"蓝鸟源码合集.zip/1"})},
        {"请输入文件名...", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Shown(RowsMatchingFileName(FullList(), L(c.text))), c.shown) << c.text;
}

TEST(ResourceFilterTest, ShareLinksEncodeTheFileIdAsOnePathSegment) {
    const std::pair<const char*, const char*> cases[] = {
        {"x9fd", "https://pan.example.com/x9fd"},
        {"a/b?c#d", "https://pan.example.com/a%2Fb%3Fc%23d"},
        {"中", "https://pan.example.com/%E4%B8%AD"},
        {"", "https://pan.example.com/"},
    };
    for (const auto& [id, link] : cases) EXPECT_EQ(ShareLink("pan.example.com", L(id)), link) << id;
}

}  // namespace
}  // namespace tvr
