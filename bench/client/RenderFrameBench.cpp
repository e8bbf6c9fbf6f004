// Frame times of the renderer on this machine (Mesa's llvmpipe under a private Xvfb unless
// DISPLAY is set): a station-sized scene of primitives at the phone's 540×960, per shadow
// quality, with and without a HUD-like UI pass on top. Prints the figures; never fails on them.
//   siren_client_bench [--objects N] [--frames N] [--size WxH] [--png FILE]
// --png writes the last frame of the last case, to see what was measured.
#include <GLES3/gl3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "client/gl/RenderTarget.h"
#include "client/gl/VirtualDisplay.h"
#include "client/gl/Window.h"
#include "client/render/FontAtlas.h"
#include "client/render/MeshRenderer.h"
#include "client/render/ParticleRenderer.h"
#include "client/render/ParticleSystem.h"
#include "client/render/Renderer.h"
#include "client/render/SceneRenderer.h"
#include "client/render/UiBatcher.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"

using namespace client;
using Clock = std::chrono::steady_clock;

namespace {

// A duration in floating-point milliseconds, so that times below one millisecond don't become 0.
double Ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

struct Figures {
    double median = 0, p95 = 0, worst = 0;
};

// Expects at least one time. With the smallest run of 10 frames the median is entry 5 and the 95th
// percentile entry 9, which is also the worst; with 200 frames they are entries 100 and 190.
Figures Summarise(std::vector<double> t) {
    std::sort(t.begin(), t.end());
    Figures f;
    f.median = t[t.size() / 2];
    f.p95 = t[std::min(t.size() - 1, t.size() * 95 / 100)];
    f.worst = t.back();
    return f;
}

// Rooms in a grid, each a floor slab, walls and furniture, with figures in between: roughly
// the mix of a built station.
void BuildStation(engine::Scene& scene, int objects) {
    using render::MeshRenderer;
    using render::PrimitiveKind;
    // A fixed seed gives the same station on every run, so figures from different runs can be
    // compared.
    engine::Random rng(42);
    // The order counts: the first four colours are for walls, the next two for floors, and
    // furniture draws from all eight.
    const render::Color palette[] = {
        *render::Color::FromHex("#2F6FD6"), *render::Color::FromHex("#5A8EE6"),
        *render::Color::FromHex("#D9412B"), *render::Color::FromHex("#F08A24"),
        *render::Color::FromHex("#C9B79C"), *render::Color::FromHex("#E8DCC8"),
        *render::Color::FromHex("#3CB371"), *render::Color::FromHex("#F2C230")};
    // Positions are local to the parent, so a room's place and turn carry over to its parts. The
    // renderer is returned for further settings, as the ground needs.
    auto add = [&](engine::SceneObject* parent, PrimitiveKind kind, engine::Vec3 pos,
                   engine::Vec3 size, render::Color c) {
        engine::SceneObject* o = scene.CreateObject("Part", parent);
        o->GetTransform().SetLocalPosition(pos);
        auto* mr = o->AddComponent<MeshRenderer>();
        mr->SetKind(kind);
        mr->SetSize(size);
        mr->SetColor(c);
        return mr;
    };
    engine::SceneObject* ground = scene.CreateObject("Ground");
    // Like the station's, the ground only receives shadows: nothing lies below it.
    add(ground, PrimitiveKind::Plane, {0, 0, 0}, {260, 1, 260}, *render::Color::FromHex("#8FBF6A"))
        ->SetCastShadows(false);
    // The count starts at 1 for the ground. A full room adds 53 primitives, 3 for floor and walls
    // and up to 50 pieces, so 2000 objects take 38 rooms with 35 pieces in the last. Floor and
    // walls are added without checking the total, which can therefore end up to two over the
    // request.
    int made = 1, room = 0;
    while (made < objects) {
        engine::SceneObject* r = scene.CreateObject("Room");
        // Six rooms to a row, 14 units apart: room 0 lies at (-35, -35) and room 7 at (-21, -21).
        // The slabs are 12 wide, which leaves a gap of 2 between neighbours.
        float rx = static_cast<float>(room % 6) * 14.0f - 35.0f,
              rz = static_cast<float>(room / 6) * 14.0f - 35.0f;
        r->GetTransform().SetLocalPosition({rx, 0, rz});
        // Quarter turns put the two walls on different sides from room to room, while the square
        // slab still fits its cell.
        r->GetTransform().SetLocalEuler({0, static_cast<float>(room % 4) * 90.0f, 0});
        ++room;
        // Centred at 0.1 and 0.2 high, the slab's top is at 0.2, the height on which the furniture
        // stands.
        add(r, PrimitiveKind::Box, {0, 0.1f, 0}, {12, 0.2f, 12}, palette[4 + room % 2]);
        add(r, PrimitiveKind::Box, {0, 1.5f, 6}, {12, 3, 0.3f}, palette[room % 4]);
        add(r, PrimitiveKind::Box, {-6, 1.5f, 0}, {0.3f, 3, 12}, palette[room % 4]);
        made += 3;
        for (int i = 0; i < 50 && made < objects; ++i, ++made) {
            PrimitiveKind kinds[] = {PrimitiveKind::Box, PrimitiveKind::Box,
                                     PrimitiveKind::Cylinder, PrimitiveKind::Sphere,
                                     PrimitiveKind::Capsule};
            // The box is listed twice to make it more frequent. The upper bound of Range has to be
            // exclusive here, since index 5 would lie past the end of the array.
            PrimitiveKind k = kinds[rng.Range(0, 5)];
            engine::Vec3 size{rng.Range(0.4f, 2.0f), rng.Range(0.4f, 2.0f), rng.Range(0.4f, 2.0f)};
            // The fixed figure size replaces the random one after the three draws, so a capsule
            // uses up as many random numbers as any other piece.
            if (k == PrimitiveKind::Capsule) size = {0.6f, 1.8f, 0.6f};
            // Raised by half its height plus the slab's 0.2, so that it stands on the floor: a
            // capsule of 1.8 is centred at 1.1. Positions stay within 5 of the middle, inside the
            // slab's 6.
            add(r, k, {rng.Range(-5.0f, 5.0f), size.y * 0.5f + 0.2f, rng.Range(-5.0f, 5.0f)}, size,
                palette[rng.Range(0, 8)]);
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    int objects = 2000, frames = 200, width = 540, height = 960;
    std::string png;
    // Arguments are read in pairs, so an unknown option is skipped together with its value and a
    // last one without a value is ignored.
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--objects"))
            objects = std::max(1, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--frames"))
            frames = std::max(10, std::atoi(argv[i + 1]));
        else if (!std::strcmp(argv[i], "--size"))
            std::sscanf(argv[i + 1], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--png"))
            png = argv[i + 1];
    }
    auto start = Clock::now();
    std::unique_ptr<gl::VirtualDisplay> display;
    std::string error;
    if (!std::getenv("DISPLAY")) {
        display = gl::VirtualDisplay::Start(1080, 1920, &error);
        if (!display) {
            std::fprintf(stderr, "no display: %s\n", error.c_str());
            return 1;
        }
        // Comes before the window is created, because that is when the display is looked up.
        display->Export();
    }
    gl::WindowOptions options;
    options.visible = false;
    // Waiting for the display's refresh would stretch the frame times and hide what the drawing
    // costs.
    options.vsync = false;
    options.width = width;
    options.height = height;
    // Declared before the renderer, batcher, atlas and target, so that it is destroyed after them
    // and their GL objects are released while the context still exists.
    auto window = gl::Window::Create(options, &error);
    if (!window) {
        std::fprintf(stderr, "no GL ES 3 context: %s\n", error.c_str());
        return 1;
    }
    auto contextReady = Clock::now();
    auto renderer = render::Renderer::Create(&error);
    auto particles = render::ParticleRenderer::Create(&error);
    auto ui = render::UiBatcher::Create(&error);
    auto font = render::FontAtlas::Create(render::FontAtlas::DefaultFontFiles(), &error);
    auto target = gl::RenderTarget::Create(width, height);
    // All five are made first and checked together, as every one of them is needed for the cases
    // below.
    if (!renderer || !particles || !ui || !font || !target) {
        std::fprintf(stderr, "set-up failed: %s\n", error.c_str());
        return 1;
    }
    // Waits until GL has finished the set-up work, so that the start-up figure includes it.
    glFinish();
    auto drawingReady = Clock::now();

    engine::Scene scene;
    BuildStation(scene, objects);
    std::vector<std::unique_ptr<render::ParticleSystem>> effects;
    // Six effects in a row from x -20 to 20, each with its own seed so that they don't run in
    // step. Two seconds are simulated in advance, so the first frame already shows them under way.
    for (int i = 0; i < 6; ++i) {
        auto ps = std::make_unique<render::ParticleSystem>(render::ParticleSettings{},
                                                           static_cast<std::uint64_t>(i + 1));
        ps->SetPosition({static_cast<float>(i) * 8.0f - 20.0f, 1, 0});
        ps->Play();
        ps->Simulate(2.0f);
        effects.push_back(std::move(ps));
    }
    // Plain pointers for the draw call; effects keeps ownership and has to outlive this list.
    std::vector<const render::ParticleSystem*> effectList;
    for (auto& e : effects) effectList.push_back(e.get());

    // The station camera: high up, looking down at 50°, a room-overview zoom.
    render::OrthoCamera camera =
        render::OrthoCamera::LookingAt({0, 0, 0}, 50.0f, 45.0f, 449.0f, 35.0f);
    // Drawing goes to the off-screen target, so the measured size is the requested one whatever
    // the hidden window does.
    render::FrameTarget frame{target->Framebuffer(), width, height};

    std::printf("siren_client_bench: %d primitives at %dx%d, %d frames per case\n", objects, width,
                height, frames);
    std::printf("GL: %s | %s\n", window->GlVersion().c_str(), window->GlRenderer().c_str());
    std::printf("start-up: display + context %.1f ms, shaders + font atlas + target %.1f ms\n",
                Ms(contextReady - start), Ms(drawingReady - contextReady));

    struct Case {
        const char* name;
        render::RenderQuality quality;
        bool withUi;
    };
    const Case cases[] = {{"Low (no shadows)", render::RenderQuality::Low(), false},
                          {"Mid (1024 hard shadows)", render::RenderQuality::Mid(), false},
                          {"High (4096 soft shadows)", render::RenderQuality::High(), false},
                          {"Mid + particles + HUD", render::RenderQuality::Mid(), true}};
    for (const Case& c : cases) {
        renderer->SetQuality(c.quality);
        std::vector<double> times, submit, cpu;
        // The frames from -5 to -1 are drawn but not recorded, which keeps the first use of a new
        // quality setting out of the figures.
        for (int f = -5; f < frames; ++f) {
            auto t0 = Clock::now();
            // The scene is submitted afresh every frame, and the time up to t1 is the cost of
            // walking it.
            renderer->Clear();
            render::SubmitScene(scene, *renderer);
            auto t1 = Clock::now();
            // The time from t1 to the return of this call is what the processor spends issuing the
            // frame. GL may still be drawing then, and that part shows only in the full frame
            // time.
            renderer->Render(camera, frame);
            auto tRender = Clock::now();
            if (c.withUi) {
                // Effects advance by a fixed 1/60 second however long the frame really took, so a
                // slow machine draws the same particles as a fast one.
                for (auto& e : effects) e->Update(1.0f / 60.0f);
                particles->Draw(effectList, camera, frame);
                // The interface comes after the scene and the particles so that it lies on top of
                // them.
                ui->Begin(frame);
                ui->DrawRect({0, 0, static_cast<float>(width), 90}, {0.1f, 0.12f, 0.2f, 0.85f});
                ui->DrawText(*font, "$ 1.25M   ◆ 340   Rank 12", 16, 24, 32,
                             render::Color::White());
                // Placed from the bottom edge: at the default 540 by 960 it covers y 840 to 940
                // and leaves 20 units free on either side.
                ui->DrawRect({20, static_cast<float>(height) - 120, 500, 100}, {1, 1, 1, 0.9f});
                ui->DrawText(*font, "消防车库 Lv.3  +12.5K/min", 36,
                             static_cast<float>(height) - 100, 28, {0.1f, 0.1f, 0.1f, 1});
                ui->End();
            }
            // Without this the clock would stop when the commands are queued, not when the picture
            // is done.
            glFinish();
            auto t2 = Clock::now();
            if (f >= 0) {
                times.push_back(Ms(t2 - t0));
                submit.push_back(Ms(t1 - t0));
                cpu.push_back(Ms(tRender - t1));
            }
        }
        Figures all = Summarise(times), walk = Summarise(submit), prep = Summarise(cpu);
        // The counts describe the last frame of the case, while the times above are taken over all
        // recorded frames.
        const auto& st = renderer->LastStats();
        std::printf("%-26s median %6.2f ms  p95 %6.2f ms  worst %6.2f ms\n", c.name, all.median,
                    all.p95, all.worst);
        std::printf(
            "%-26s   scene walk %.2f ms, frame set-up %.2f ms (medians); %d drawn, %d shadow "
            "casters, %d triangles, %d draw calls\n",
            "", walk.median, prep.median, st.drawn, st.shadowCasters, st.triangles, st.drawCalls);
    }
    // A picture that can't be written ends the program with 1, after all the figures have been
    // printed.
    if (!png.empty() && !gl::WritePng(png, target->Read(), &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
