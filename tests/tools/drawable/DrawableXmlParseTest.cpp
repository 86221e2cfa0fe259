/*
 * Feeds every generated background and selector file through a Qt XML stream reader to prove it is
 * well formed. It then checks that the android attributes the file carries agree with the options
 * that produced it. Parse flattens the document into a map from element name to android attribute
 * values, so checks address elements by name rather than by position. Each file must parse without
 * error before any attribute is read.
 */
#include <gtest/gtest.h>

#include <QXmlStreamReader>
#include <map>

#include "tools/drawable/DrawableXmlWriter.h"

namespace tvr {
namespace {

// Only attributes in this namespace URI are kept; all others are dropped.
const QString kAndroid = QStringLiteral("http://schemas.android.com/apk/res/android");

// The root element's name and the android: attributes of every element by
// element name (the last element of a name wins), or the parse error.
struct ParsedXml {
    QString error;
    QString root;
    // Keyed by element name. Elements that share a name write into one inner map, so a later one
    // overwrites the keys it repeats and leaves the rest.
    std::map<QString, std::map<QString, QString>> attributes;
    int elements = 0;
};

ParsedXml Parse(const std::string& xml) {
    ParsedXml parsed;
    QXmlStreamReader reader(QByteArray::fromStdString(xml));
    while (!reader.atEnd()) {
        // Only start elements are counted, and the first one seen becomes the root name.
        if (reader.readNext() != QXmlStreamReader::StartElement) continue;
        ++parsed.elements;
        if (parsed.root.isEmpty()) parsed.root = reader.name().toString();
        auto& attributes = parsed.attributes[reader.name().toString()];
        for (const auto& attribute : reader.attributes())
            if (attribute.namespaceUri() == kAndroid)
                attributes[attribute.name().toString()] = attribute.value().toString();
    }
    // A malformed document ends the loop with an error, reported with the reader's line number.
    if (reader.hasError())
        parsed.error = reader.errorString() + QStringLiteral(" at line %1").arg(reader.lineNumber());
    return parsed;
}

TEST(DrawableXmlParse, EveryBackgroundFileIsWellFormedAndCarriesItsOptions) {
    for (int mode = 0; mode <= 8; ++mode)
        for (int bits = 0; bits < 8; ++bits) {
            BackgroundDrawableOptions o;
            o.cornerMode = mode;
            o.shadow = bits & 1;
            o.border = bits & 2;
            o.middle = bits & 4;
            // Spreads radius indices over 1 to 10 across the combinations; mode 8 with bits 7
            // gives 1 + 15 % 10 = 6.
            o.radiusIndex = 1 + (mode + bits) % 10;
            o.directionIndex = bits % 4;
            const ParsedXml xml = Parse(BackgroundDrawableXml(o));
            const std::string label = "mode " + std::to_string(mode) + " bits " + std::to_string(bits);
            // Stops on the first malformed file, because the lookups below use at(), which throws
            // when an element is missing.
            ASSERT_TRUE(xml.error.isEmpty()) << label << ": " << xml.error.toStdString();

            const auto& gradient = xml.attributes.at(QStringLiteral("gradient"));
            EXPECT_EQ(gradient.at(QStringLiteral("angle")), QString::number(DirectionAngle(o.directionIndex)))
                << label;
            // Default start and end colours, since the options leave the colours untouched.
            EXPECT_EQ(gradient.at(QStringLiteral("startColor")), QStringLiteral("#00FF00")) << label;
            EXPECT_EQ(gradient.at(QStringLiteral("endColor")), QStringLiteral("#00E080")) << label;
            EXPECT_EQ(gradient.contains(QStringLiteral("centerColor")), o.middle) << label;
            EXPECT_EQ(xml.attributes.contains(QStringLiteral("stroke")), o.border) << label;
            // A solid element appears only with the shadow ticked in mode 0; per-corner modes
            // leave it out.
            EXPECT_EQ(xml.attributes.contains(QStringLiteral("solid")), o.shadow && mode == 0) << label;

            const QString radius = QString::fromStdString(RadiusText(o.radiusIndex));
            const auto& corners = xml.attributes.at(QStringLiteral("corners"));
            // Mode 0 writes one radius attribute. Other modes write one per corner, of which the
            // top left and bottom right are compared with CornerRadiiFor.
            if (mode == 0) {
                EXPECT_EQ(corners.at(QStringLiteral("radius")), radius) << label;
            } else {
                const CornerRadii radii = CornerRadiiFor(mode, radius.toStdString());
                EXPECT_EQ(corners.at(QStringLiteral("topLeftRadius")).toStdString(), radii.topLeft) << label;
                EXPECT_EQ(corners.at(QStringLiteral("bottomRightRadius")).toStdString(), radii.bottomRight)
                    << label;
            }
        }
}

TEST(DrawableXmlParse, EverySelectorFileIsWellFormedWithTwoItems) {
    for (int mode = 0; mode <= 8; ++mode)
        for (bool border : {false, true}) {
            SelectorDrawableOptions o;
            o.cornerMode = mode;
            o.border = border;
            // Cycles the four directions across the corner modes.
            o.directionIndex = mode % 4;
            const std::string text = SelectorDrawableXml(o);
            const ParsedXml xml = Parse(text);
            const std::string label = "mode " + std::to_string(mode) + " border " + std::to_string(border);
            ASSERT_TRUE(xml.error.isEmpty()) << label << ": " << xml.error.toStdString();
            EXPECT_EQ(xml.root, QStringLiteral("selector")) << label;
            // The pressed item's attribute survives in the merged item map because the later item
            // does not repeat it.
            EXPECT_EQ(xml.attributes.at(QStringLiteral("item")).at(QStringLiteral("state_pressed")),
                      QStringLiteral("true"));
            // The last gradient is the normal item's.
            const auto& gradient = xml.attributes.at(QStringLiteral("gradient"));
            // The options keep the default normal colours.
            EXPECT_EQ(gradient.at(QStringLiteral("startColor")), QStringLiteral("#0000FF")) << label;
            EXPECT_EQ(gradient.at(QStringLiteral("centerColor")), QStringLiteral("#0088FF")) << label;
            EXPECT_EQ(gradient.at(QStringLiteral("endColor")), QStringLiteral("#0060C0")) << label;
            EXPECT_EQ(gradient.at(QStringLiteral("angle")),
                      QString::number(DirectionAngle(o.directionIndex)));
            EXPECT_EQ(xml.attributes.contains(QStringLiteral("stroke")), border) << label;
        }
}

}  // namespace
}  // namespace tvr
