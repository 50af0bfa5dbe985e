/*
 * Checks that XML parsing, file loading and element lookup report each failure as an exception
 * whose text starts with the file's name.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/io/AssetXml.h"
#include "platform/Assets.h"

namespace {

using qw::AssetXml;

TEST(AssetXml, EveryFailureNamesTheFileFirst) {
    struct Case {
        const char* text;
        const char* message;
    };
    // Offsets count from 0: "<data><level>" fills 0 to 12 and "</" takes 13 and 14, so the
    // mismatch is reported at 15, where the closing name begins. With no element at all, the
    // offset is the text's length, 0 or 23.
    const Case cases[] = {
        {"<data><level></data>", "config/x.xml: not well-formed XML (Start-end tags mismatch at offset 15)"},
        {"", "config/x.xml: not well-formed XML (No document element found at offset 0)"},
        {"<!-- only a comment -->", "config/x.xml: not well-formed XML (No document element found at offset 23)"},
        {"<data>ok</data>", "no error"},
    };
    for (const Case& c : cases) {
        // Preset so that a parse that returns normally is compared like a message, which makes an
        // unexpected success fail too.
        std::string got = "no error";
        try {
            AssetXml::parse(c.text, "config/x.xml");
        } catch (const AssetXml::Error& e) {
            got = e.what();
            EXPECT_EQ(e.file, "config/x.xml");
        }
        EXPECT_EQ(got, c.message) << c.text;
    }
    try {
        AssetXml::load("config/NoSuchFile.xml");
        FAIL() << "a missing file was read";
    } catch (const platform::AssetError& e) {
        EXPECT_STREQ(e.what(), "config/NoSuchFile.xml: file not found");
    }
}

TEST(AssetXml, RequireWalksTheFirstElementOfEachName) {
    const pugi::xml_document doc =
        AssetXml::parse("<data><text><a>first</a><a>second</a></text><font/></data>", "config/t.xml");
    EXPECT_STREQ(AssetXml::require(doc, "data/text/a", "config/t.xml").text().get(), "first");
    EXPECT_TRUE(AssetXml::require(doc.child("data"), "font", "config/t.xml"));
    try {
        AssetXml::require(doc, "data/text/b", "config/t.xml");
        FAIL() << "a missing element was found";
    } catch (const AssetXml::Error& e) {
        // data/text exists, yet the message gives the whole requested path, not just the step that
        // failed.
        EXPECT_STREQ(e.what(), "config/t.xml: data/text/b missing");
    }
}

}  // namespace
