// libFuzzer target: any text handed to the skeleton reader is either refused with a format error
// or read into records that a live skeleton can be built from and played without fault.
#include <cstddef>
#include <cstdint>
#include <exception>
#include <string>

#include "framework/spine/animation/SpineAnimationController.h"
#include "framework/spine/skeleton/Skeleton.h"
#include "framework/spine/skeleton/SkeletonData.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(bytes), size);
    try {
        qw::SkeletonData data(text, "fuzz");
        qw::Skeleton skeleton(data, nullptr);
        skeleton.updatePosition();
        for (const std::string& name : data.animationNames()) {
            for (bool looping : {false, true}) {
                qw::SpineAnimationController controller(data.getAnimation(name), skeleton, looping);
                for (double step : {0.001, 0.016, 0.1, 0.0, 0.05}) {
                    controller.update(step);
                    skeleton.updatePosition();
                }
            }
        }
        (void)skeleton.getSlotByName("x");
        (void)skeleton.getAttachmentByName("x");
    } catch (const qw::SpineFormatError&) {
        // Refused with a message: the expected answer to bad text.
    }
    return 0;
}
