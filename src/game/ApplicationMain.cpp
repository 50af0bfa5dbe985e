#include "game/ApplicationMain.h"

#include "framework/io/FolderLock.h"
#include "framework/user/QWUserData.h"
#include "game/AppBase.h"
#include "game/DocumentClass.h"
#include "game/stats/Stats.h"
#include "platform/Immortal.h"

namespace game {

namespace {
struct Run {
    std::unique_ptr<qw::FolderLock> folderLock;  // null when it cannot be had: the save says why
    std::unique_ptr<platform::Application> application;
    std::unique_ptr<DocumentClass> document;
};

Run& run() {
    static platform::Immortal<Run> current;
    return *current;
}
}  // namespace

platform::ApplicationConfig ApplicationMain::config;

DocumentClass* ApplicationMain::document() { return run().document.get(); }

int ApplicationMain::main() {
    config = makeConfig();
    return create();
}

platform::ApplicationConfig ApplicationMain::makeConfig() {
    platform::WindowConfig window;
    window.antialiasing = 0;
    window.background = 0xCC0B19;
    window.borderless = false;
    window.depthBuffer = false;
    window.display = 0;
    window.fullscreen = false;
    window.hardware = true;
    window.height = 640;
    window.parameters = "{}";
    window.resizable = true;
    window.stencilBuffer = true;
    window.title = "Murkwiggle";
    window.vsync = false;
    window.width = 1024;
    window.x.reset();  // the platform places the window
    window.y.reset();

    platform::ApplicationConfig app;
    app.build = "62";
    app.company = "Quennelworth";
    app.file = "Murkwiggle";
    app.fps = 60;
    app.name = "Murkwiggle";
    app.orientation = "landscape";
    app.packageName = "com.quennelworth.murkwiggle";
    app.version = "1.0.1";
    app.window = window;
    return app;
}

int ApplicationMain::create() {
    platform::Application& application = open();
    int status = 0;
    try {
        status = application.exec();
    } catch (...) {
        close();
        throw;
    }
    close();
    return status;
}

platform::Application& ApplicationMain::open() {
    try {
        // A second copy in this folder stops here, before it shows a window or decodes an image.
        run().folderLock = qw::QWUserData::lockFolder().lock;
        AppBase::checkBeforeWindow();
        run().application = std::make_unique<platform::Application>(config);
        init();
    } catch (...) {
        teardown();
        throw;
    }
    return *run().application;
}

void ApplicationMain::close() { teardown(); }

void ApplicationMain::init() { start(); }

void ApplicationMain::start() {
    // The asset root was found before the application started (it may stop the process).
    run().document = std::make_unique<DocumentClass>();
    platform::Stage& stage = run().application->stage();
    if (stage.displayState() != "normal") {
        platform::Event fullScreen(platform::EventType::FULL_SCREEN);
        stage.dispatchEvent(fullScreen);
    }
    // Every listener added during start-up lays itself out once more before the first frame.
    platform::Event resize(platform::EventType::RESIZE);
    stage.dispatchEvent(resize);
}

void ApplicationMain::teardown() {
    run().document.reset();
    Stats::shutdown();
    run().application.reset();
    run().folderLock.reset();
}

}  // namespace game
