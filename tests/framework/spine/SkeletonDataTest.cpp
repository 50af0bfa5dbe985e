// Reading skeleton files into setup records.
#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "framework/spine/SpineTestSupport.h"
#include "framework/spine/animation/SpineEaseCurve.h"
#include "framework/spine/skeleton/SkeletonData.h"

using qw::SkeletonData;

namespace {
// Angles in the files are in degrees and the records hold radians, so a file value of 90 is
// checked against kPi / 2.
constexpr double kPi = std::numbers::pi;

// The first argument is the inside of the bone array without its brackets. The second is pasted
// after the slot list, so it has to begin with a comma when it adds another key. The empty slot
// list is there because the reader refuses a file that lacks either "bones" or "slots".
std::string withBones(const std::string& bones, const std::string& rest = "") {
    return "{\"bones\": [" + bones + "], \"slots\": []" + rest + "}";
}
}  // namespace

// Covers three kinds of record: one with nothing but a name, one with values to convert, and one
// whose keys are present but null. A null reads as if the key were absent, so x falls back to 0,
// scaleY to 1 and the parent stays empty.
TEST(SkeletonData, BoneRecordsConvertUnitsAndKeepDefaults) {
    SkeletonData data(withBones(R"({"name": "root"},
        {"name": "arm", "parent": "root", "x": 5, "y": 10, "rotation": 90, "scaleX": 2, "length": 40},
        {"name": "nulls", "x": null, "scaleY": null, "parent": null})"));
    ASSERT_EQ(data.boneDatas().size(), 3u);
    const qw::BoneData& root = data.boneDatas()[0];
    EXPECT_FALSE(root.parent.has_value());
    EXPECT_EQ(root.scaleX, 1);
    EXPECT_EQ(root.scaleY, 1);
    // The lookup returns a pointer that is null for an unknown name, as checked further down, so
    // this dereference relies on "arm" having been read.
    const qw::BoneData& arm = *data.getBoneDataByName("arm");
    EXPECT_EQ(*arm.parent, "root");
    EXPECT_EQ(arm.x, 5.0);
    EXPECT_EQ(arm.y, -10);                 // the file's y points up
    EXPECT_DOUBLE_EQ(arm.rotation, kPi / 2);  // the record keeps the file's sign
    EXPECT_EQ(arm.scaleX, 2);
    const qw::BoneData& nulls = data.boneDatas()[2];
    EXPECT_EQ(nulls.x, 0);
    EXPECT_EQ(nulls.scaleY, 1);
    EXPECT_FALSE(nulls.parent.has_value());
    EXPECT_EQ(data.getBoneDataByName("missing"), nullptr);
    EXPECT_EQ(arm.toString(), "[ BoneData: name = arm ]");
}

// The rewrite puts an underscore before each lower-case "default", even inside a longer word or
// after an existing underscore, so "_default" becomes "__default". Bone names and the references
// to them change alike, which keeps the slot and the timeline pointing at "x_default". Callers
// have to look things up by the rewritten name.
TEST(SkeletonData, DefaultRewriteReachesEveryNameButNotCapitals) {
    SkeletonData data(R"({"bones": [{"name": "xdefault"}, {"name": "_default"}, {"name": "Default"}],
        "slots": [{"name": "s", "bone": "xdefault", "attachment": "img"}],
        "skins": {"default": {"s": {"img": {}}}},
        "animations": {"defaultAnim": {"bones": {"xdefault": {"translate": [{"time": 0}]}}}}})");
    EXPECT_EQ(data.boneDatas()[0].name, "x_default");
    EXPECT_EQ(data.boneDatas()[1].name, "__default");
    EXPECT_EQ(data.boneDatas()[2].name, "Default");
    EXPECT_EQ(*data.slotDatas()[0].bone, "x_default");
    EXPECT_EQ(data.getSkin("_default")->attachments.size(), 1u);
    // The name as written in the file no longer matches. An unknown skin comes back as an empty
    // skin rather than a null pointer, unlike an unknown bone or animation.
    EXPECT_TRUE(data.getSkin("default")->attachments.empty());
    ASSERT_NE(data.getAnimation("_defaultAnim"), nullptr);
    EXPECT_EQ(data.getAnimation("_defaultAnim")->boneAnimationDatas[0].targetBoneName, "x_default");
    EXPECT_EQ(data.checkJSONString("defaultdefault"), "_default_default");
}

TEST(SkeletonData, OnlyTheFirstValueIsRead) {
    // The tail holds an unclosed brace and bare words, so it would fail to parse if the reader
    // went on past the closing brace of the first value.
    SkeletonData data(withBones(R"({"name": "a"})") + " trailing {not json at all");
    EXPECT_EQ(data.boneDatas().size(), 1u);
}

TEST(SkeletonData, SkinImagesAndBoundingBoxes) {
    SkeletonData data(R"({"bones": [], "slots": [{"name": "s"}],
        "skins": {"default": {
            "s": {"img": {"x": 3, "y": 10, "rotation": 90, "width": 20}},
            "box": {"first": {"type": "boundingbox", "vertices": [1, 2, 3, 4, 5]}, "second": {"vertices": [0, 0]}}
        }}})");
    EXPECT_FALSE(data.slotDatas()[0].attachment.has_value());
    auto skin = data.getSkin("_default");
    // The slot list has no "box", yet its set is recorded: reading a skin does not require a
    // matching slot.
    ASSERT_EQ(skin->attachments.size(), 2u);
    const qw::ImageData& img = skin->attachments[0].imageDatas[0];
    EXPECT_EQ(skin->attachments[0].type, "region");
    EXPECT_EQ(img.name, "img");
    EXPECT_EQ(img.x, 3);
    // The image offset flips y just as a bone position does, but the rotation below is negated
    // here while a bone record keeps its sign. Code that combines the two has to allow for that
    // difference.
    EXPECT_EQ(img.y, -10);
    EXPECT_DOUBLE_EQ(img.rotation, -kPi / 2);  // image rotations are negated
    EXPECT_FALSE(img.points.has_value());
    const qw::AttachmentData& box = skin->attachments[1];
    EXPECT_EQ(box.type, "boundingbox");
    ASSERT_TRUE(box.imageDatas[0].points.has_value());
    const auto& pts = *box.imageDatas[0].points;
    // Five numbers pair up as (1, 2), (3, 4) and (5, 0). Vertices keep the file's y sign, so the
    // second point is (3, 4) and not (3, -4), unlike the image offset above.
    ASSERT_EQ(pts.size(), 3u);
    EXPECT_EQ(pts[1], platform::Point(3, 4));
    EXPECT_EQ(pts[2], platform::Point(5, 0));  // an odd count leaves the last y at 0
    // The type sticks to the set: a later entry without "type" is a bounding box too.
    EXPECT_TRUE(box.imageDatas[1].points.has_value());
    // Both temporary pointers live until the end of the comparison, so differing addresses prove
    // that two skins exist at once. A caller that needs the same skin twice has to keep the
    // pointer it got.
    EXPECT_NE(data.getSkin("_default").get(), data.getSkin("_default").get());
}

// The first key of each bone timeline decides whether a key at time 0 is put in front. Starting at
// 1.0 or at -1.5 adds one; starting at 0.5, or with no time at all, does not.
TEST(SkeletonData, TimelinesGetASetupKeyOnlyWhenTheyStartAWholeSecondLate) {
    SkeletonData data(R"({"bones": [], "slots": [], "animations": {"a": {
        "bones": {
            "late": {"translate": [{"time": 1.0, "x": 4}, {"time": 2, "y": 20, "curve": "stepped"}]},
            "half": {"translate": [{"time": 0.5, "x": 1}]},
            "back": {"rotate": [{"time": -1.5, "angle": 90}]},
            "untimed": {"scale": [{"x": 2}]},
            "lengths": {"scale": [{"time": 0.2}, {"time": 1.5}, {"time": 1.0}]}
        },
        "slots": {"s": {"attachment": [{"time": 0.2}, {"time": 1.5, "name": "b"}, {"time": 1.0}]}},
        "events": [{"time": 9, "name": "e", "int": 2.7}, {"int": -1e12}, {"int": 1e12, "string": "s", "float": 0.5}]
    }, "eventsOnly": {"events": [{"time": 3}]}}})");
    const qw::SpineAnimationData& a = *data.getAnimation("a");
    const auto& late = a.boneAnimationDatas[0];
    // Two keys in the file become three, so the file's key i sits at index i + 1 in this timeline.
    // The added key carries no values of its own and is marked to use the skeleton's setup pose
    // instead.
    ASSERT_EQ(late.translateKeyFrameCount, 3);
    EXPECT_TRUE(late.translateKeyFrames[0].useSkeletonDefault);
    // LINEAR and STEPPED are shared objects compared by address. The added key is stepped, so the
    // setup pose holds until the first real key; a file key that names no curve gets LINEAR.
    EXPECT_EQ(late.translateKeyFrames[0].curve, qw::SpineEaseCurve::STEPPED);
    EXPECT_EQ(late.translateKeyFrames[1].curve, qw::SpineEaseCurve::LINEAR);
    EXPECT_EQ(late.translateKeyFrames[2].y, -20);
    EXPECT_EQ(late.translateKeyFrames[2].curve, qw::SpineEaseCurve::STEPPED);
    EXPECT_EQ(a.boneAnimationDatas[1].translateKeyFrameCount, 1);
    const auto& back = a.boneAnimationDatas[2];
    // A negative start counts as a whole second away too. The added key at 0 stays in front of the
    // one at -1.5, so the times in this list do not ascend.
    ASSERT_EQ(back.rotateKeyFrameCount, 2);
    EXPECT_EQ(back.rotateKeyFrames[0].time, 0);
    EXPECT_EQ(back.rotateKeyFrames[1].time, -1.5);
    // Timeline angles are negated, whereas the rotation in a bone's setup record is not.
    EXPECT_DOUBLE_EQ(back.rotateKeyFrames[1].angle, -kPi / 2);
    const auto& untimed = a.boneAnimationDatas[3];
    ASSERT_EQ(untimed.scaleKeyFrameCount, 1);
    EXPECT_EQ(untimed.scaleKeyFrames[0].x, 2);
    // A missing scale component defaults to 1, since 0 would flatten the bone.
    EXPECT_EQ(untimed.scaleKeyFrames[0].y, 1);
    // The key times are 0.2, 1.5 and 1.0. A bone timeline takes the greatest, 1.5, while a slot
    // timeline with the same times ends at 1.0.
    EXPECT_EQ(a.boneAnimationDatas[4].animationLength, 1.5);
    EXPECT_EQ(a.slotAnimationDatas[0].animationLength, 1.0);  // the last key, not the greatest
    EXPECT_EQ(a.slotAnimationDatas[0].slotKeyFrames[0].imageName, "none");
    // The longest timeline sets the length: "late" ends at 2, "lengths" at 1.5 and the slot at
    // 1.0. The event at 9 is left out.
    EXPECT_EQ(a.animationLength, 2.0);  // events never lengthen it
    ASSERT_EQ(a.eventDataCount, 3);
    // Fractions are cut off rather than rounded, so 2.7 gives 2. Events also keep the file's
    // order: the one at time 9 stays ahead of the two without a time.
    EXPECT_EQ(a.eventDatas[0].int_, 2);
    // A missing string becomes the text "None", while a missing event name stays an empty
    // optional. The slot key's default above is spelled "none" in lower case.
    EXPECT_EQ(a.eventDatas[0].string, "None");
    // Converting a double outside the integer's range is undefined in C++, so the value has to be
    // clamped before the cast.
    EXPECT_EQ(a.eventDatas[1].int_, INT32_MIN);  // held inside the integer range
    EXPECT_FALSE(a.eventDatas[1].name.has_value());
    EXPECT_EQ(a.eventDatas[2].int_, INT32_MAX);
    EXPECT_EQ(a.eventDatas[2].float_, 0.5);
    EXPECT_EQ(data.getAnimation("eventsOnly")->animationLength, 0);
    EXPECT_EQ(data.getAnimation("missing"), nullptr);
}

TEST(SkeletonData, BadFilesAreRefusedNamingTheFileAndTheKey) {
    // Each row pairs a file with a piece of the message expected for it. Paths show names after
    // the rewrite, which is why a skin written as "default" is reported as "skins/_default".
    const std::pair<const char*, const char*> cases[] = {
        {"not json", "test.json: not a skeleton file"},
        {"[]", "test.json: top level: not an object"},
        {R"({"slots": []})", "no \"bones\""},
        {R"({"bones": []})", "no \"slots\""},
        {R"({"bones": [null], "slots": []})", "bones[0]: not an object"},
        {R"({"bones": [{"x": 1}], "slots": []})", "bones[0]: no \"name\""},
        {R"({"bones": [{"name": "a", "x": "1"}], "slots": []})", "bones[0]/x: not a number"},
        {R"({"bones": [], "slots": [], "skins": {"default": {"s": {}}}})", "skins/_default/s: no images"},
        {R"({"bones": [], "slots": [], "skins": {"default": {"s": {"b": {"type": "boundingbox"}}}}})",
         "skins/_default/s/b: a bounding box without \"vertices\""},
        {R"({"bones": [], "slots": [], "animations": {"a": {"slots": {"s": {}}}}})",
         "animations/a/slots/s: no \"attachment\" keys"},
        {R"({"bones": [], "slots": [], "animations": {"a": {"bones": {"b": {"rotate": []}}}}})",
         "animations/a/bones/b/rotate: no keys"},
        {R"({"bones": [], "slots": [], "animations": {"a": {"bones": {"b": {"rotate": [{"curve": "linear"}]}}}}})",
         "animations/a/bones/b/rotate[0]/curve: neither"},
    };
    for (auto [text, expected] : cases) {
        SCOPED_TRACE(text);
        try {
            SkeletonData data(text, "test.json");
            // Reached only when the constructor did not throw. An exception of another type is not
            // caught below and fails the test as well.
            ADD_FAILURE() << "accepted";
        } catch (const qw::SpineFormatError& e) {
            EXPECT_NE(std::string(e.what()).find(expected), std::string::npos) << e.what();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test.
            EXPECT_EQ(std::string(e.what()).rfind("test.json: ", 0), 0u) << e.what();
        }
    }
}

TEST(SpineEaseCurve, BezierTermsAndPercents) {
    // The six terms are the first, second and third differences, x then y, for walking the curve
    // in steps of 0.1. The first point is x = 3 * 0.81 * 0.1 * 0.5 + 3 * 0.9 * 0.01 * 0.5 + 0.001
    // = 0.136, and y = 0.027 + 0.001 = 0.028.
    const qw::SpineEaseCurve curve(0.5, 0, 0.5, 1);
    const double terms[] = {0.136, 0.028000000000000004, -0.024000000000000004, 0.04800000000000001,
                            0.006000000000000002, -0.012000000000000004};
    for (int i = 0; i < 6; ++i) EXPECT_NEAR(curve.curve[i], terms[i], 1e-15) << i;
    // Percents are read off straight lines between the stepped points, not off the exact curve. An
    // input of 0.1 lies before the first point, giving 0.1 / 0.136 * 0.028 = 0.0206. An input of
    // 0.25 lies between (0.248, 0.104) and (0.342, 0.216), giving 0.104 + 0.002 / 0.094 * 0.112 =
    // 0.1064.
    const std::pair<double, double> percents[] = {
        {0.1, 0.02058823529411765}, {0.25, 0.1063829787234043}, {0.5, 0.5}, {0.75, 0.8936170212765955}, {1.0, 1.0}};
    for (auto [in, out] : percents) EXPECT_NEAR(curve.getCurvePercent(in), out, 1e-12) << in;
    // A file curve equal to the linear one is a different object that still eases linearly.
    const qw::SpineEaseCurve straight(0, 0, 1, 1);
    EXPECT_NE(&straight, qw::SpineEaseCurve::LINEAR);
    EXPECT_NEAR(straight.getCurvePercent(0.25), 0.25, 1e-12);
}

// Nesting is bounded before anything is built: a deep file is refused with a message instead of
// running the reader out of stack.
TEST(SkeletonData, NestingIsBoundedBeforeAnythingIsBuilt) {
    auto nested = [](int depth, const std::string& inner = "") {
        return std::string(static_cast<std::size_t>(depth), '[') + inner + std::string(static_cast<std::size_t>(depth), ']');
    };
    const int bound = qw::SpineJson::MAX_NESTING;
    struct Case {
        const char* name;
        std::string text;
        bool tooDeep;
    };
    // In the skin rows the top object and the "skins" object already use two levels, so bound - 1
    // brackets make bound + 1 in all and bound - 2 land exactly on it. The unclosed row shows that
    // depth is reported ahead of the missing brackets, and the last row that text after the first
    // value is not counted.
    const Case cases[] = {
        {"70 000 levels in the bone list", R"({"bones":)" + nested(70000) + R"(,"slots":[]})", true},
        {"one past the bound in a skin", withBones("", R"(, "skins": {"default": )" + nested(bound - 1) + "}"), true},
        {"objects past the bound", [] {
             std::string text;
             for (int i = 0; i < 70000; ++i) text += R"({"a":)";
             return text + "1" + std::string(70000, '}');
         }(), true},
        {"unclosed, past the bound", std::string(100000, '['), true},
        {"at the bound", withBones("", R"(, "skins": {"default": )" + nested(bound - 2) + "}"), false},
        {"deep text after the first value", withBones("") + nested(70000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message = "accepted";
        try {
            SkeletonData data(c.text, "spine/test.json");
        } catch (const qw::SpineFormatError& e) {
            message = e.what();
        }
        // Rows that are not too deep need not be valid skeletons: a skin made of arrays may be
        // refused for another reason, as long as the message is not the nesting one.
        EXPECT_EQ(message.rfind("spine/test.json: nested too deep", 0) == 0, c.tooDeep) << message;
    }
}

TEST(SkeletonData, TextPastTheSizeBoundIsRefused) {
    // The name alone fills the whole allowance, so the JSON around it takes the text past the
    // bound. The file is otherwise well formed, leaving size as the only ground for refusal.
    const std::string text = withBones(R"({"name": ")" + std::string(qw::SpineJson::MAX_TEXT_BYTES, 'a') + R"("})");
    try {
        SkeletonData data(text, "spine/test.json");
        ADD_FAILURE() << "accepted";
    } catch (const qw::SpineFormatError& e) {
        EXPECT_EQ(std::string(e.what()).rfind("spine/test.json: too large", 0), 0u) << e.what();
    }
}

// What a file builds is bounded as well as how it nests: a long list of small records passes the
// nesting and size bounds but would cost memory, and time on every frame.
TEST(SkeletonData, RecordCountsAreBoundedBeforeAnythingIsBuilt) {
    using qw::SpineJson;
    // Joins the items with commas and leaves none at the end, as JSON requires; a count of 0 gives
    // an empty string.
    auto list = [](std::size_t count, const std::function<std::string(std::size_t)>& item) {
        std::string text;
        for (std::size_t i = 0; i < count; ++i) text += (i == 0 ? "" : ",") + item(i);
        return text;
    };
    auto slots = [&](std::size_t count) {
        return R"({"bones":[],"slots":[)" +
               list(count, [](std::size_t i) { return R"({"name":"s)" + std::to_string(i) + R"("})"; }) + "]}";
    };
    // Half the images in each of two skins, 512 to a slot: the bound is on the whole file.
    auto images = [&](std::size_t count) {
        auto skin = [&](std::size_t n) {
            // Rounds the number of slots up: 1000 images give (1000 + 511) / 512 = 2 slots,
            // holding 512 and 488. Rounding up also keeps n - s * 512 above zero, which matters
            // because the subtraction is unsigned.
            return "{" + list((n + 511) / 512, [&](std::size_t s) {
                       return R"("s)" + std::to_string(s) + R"(":{)" + list(std::min<std::size_t>(512, n - s * 512), [](std::size_t i) {
                                  return R"("i)" + std::to_string(i) + R"(":{})";
                              }) + "}";
                   }) + "}";
        };
        // The second skin takes the remainder, so an odd count loses nothing: 5 splits into 2 and
        // 3.
        return withBones("", R"(, "skins": {"a": )" + skin(count / 2) + R"(, "b": )" + skin(count - count / 2) + "}");
    };
    // One bone object holding its name and keys the reader ignores.
    auto keys = [&](std::size_t count) {
        // The name is one of the counted keys, hence count - 1 generated ones.
        return withBones(R"({"name":"b",)" + list(count - 1, [](std::size_t i) { return R"("k)" + std::to_string(i) + R"(":0)"; }) + "}");
    };
    // One animation with one timeline: the rest of the records are keys.
    auto records = [&](std::size_t count) {
        // The animation and its one timeline each count as a record, hence count - 2 keys. The
        // count has to be at least 2, or the unsigned subtraction wraps round.
        return withBones(R"({"name":"b"})", R"(, "animations": {"a": {"bones": {"b": {"rotate": [)" +
                                                 list(count - 2, [](std::size_t) { return std::string("{}"); }) + "]}}}}");
    };
    // Every bone animated and every slot skinned: a skin and an animation key them by name in one
    // object, so the key bound must not cut in below the bone and slot bounds.
    auto everyOneUsed = [&](std::size_t count) {
        auto n = [](std::size_t i) { return std::to_string(i); };
        // Bone i, slot i, one image, one rotate key and one attachment key are made for each
        // index. The case below passes the bone bound for all of them, so the slot, image, key and
        // record bounds must leave room for that many.
        return R"({"bones":[)" + list(count, [&](std::size_t i) { return R"({"name":"b)" + n(i) + R"("})"; }) +
               R"(],"slots":[)" +
               list(count, [&](std::size_t i) { return R"({"name":"s)" + n(i) + R"(","bone":"b)" + n(i) + R"("})"; }) +
               R"(],"skins":{"default":{)" + list(count, [&](std::size_t i) { return R"("s)" + n(i) + R"(":{"i":{}})"; }) +
               R"(}},"animations":{"a":{"bones":{)" +
               list(count, [&](std::size_t i) { return R"("b)" + n(i) + R"(":{"rotate":[{}]})"; }) + R"(},"slots":{)" +
               list(count, [&](std::size_t i) { return R"("s)" + n(i) + R"(":{"attachment":[{}]})"; }) + "}}}}";
    };
    struct Case {
        const char* name;
        std::string text;
        std::string refusal;  // empty: read
    };
    // Most bounds are tried in pairs, exactly at the limit and one beyond, so a comparison that is
    // off by one fails a row. The row with 200 000 bones expects the size message, which shows
    // that the text length is checked ahead of the bone count.
    const Case cases[] = {
        {"every bone animated and every slot skinned at the bounds", everyOneUsed(SpineJson::MAX_BONES), ""},
        {"bones at the bound", spinetest::boneChain(SpineJson::MAX_BONES), ""},
        {"one bone past", spinetest::boneChain(SpineJson::MAX_BONES + 1),
         "spine/test.json: bones: too many bones (" + std::to_string(SpineJson::MAX_BONES + 1) + ", at most " +
             std::to_string(SpineJson::MAX_BONES) + ")"},
        {"200 000 bones in list order", spinetest::boneChain(200000), "spine/test.json: too large"},
        {"slots at the bound", slots(SpineJson::MAX_SLOTS), ""},
        {"one slot past", slots(SpineJson::MAX_SLOTS + 1), "spine/test.json: slots: too many slots"},
        {"images at the bound", images(SpineJson::MAX_IMAGES), ""},
        {"one image past", images(SpineJson::MAX_IMAGES + 1), "spine/test.json: skins: too many attachment images"},
        {"keys in one object at the bound", keys(SpineJson::MAX_OBJECT_KEYS), ""},
        {"one key past", keys(SpineJson::MAX_OBJECT_KEYS + 1), "spine/test.json: too many keys in one object"},
        {"animation records at the bound", records(SpineJson::MAX_ANIMATION_RECORDS), ""},
        {"one record past", records(SpineJson::MAX_ANIMATION_RECORDS + 1), "spine/test.json: animations: too many records"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string message;
        try {
            SkeletonData data(c.text, "spine/test.json");
        } catch (const qw::SpineFormatError& e) {
            message = e.what();
        }
        // An empty refusal needs its own comparison, because an empty prefix matches any message
        // and would let an unexpected refusal pass.
        if (c.refusal.empty()) EXPECT_EQ(message, "");
        else EXPECT_EQ(message.rfind(c.refusal, 0), 0u) << message;
    }
}
