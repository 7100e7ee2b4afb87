/*
 * Takes a picture through the test bench's camera, keeps it in memory and writes it as a PNG when
 * there is a folder. Capture only starts a task; the callback later fills `picture`, `captures`
 * and `file`. The bench must sit on the same game object.
 */
#include "devtools/TestCapture.h"

#include "devtools/TestArdovinScript.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Ref.h"
#include "engine/system/Log.h"
#include "engine/ui/PictureFile.h"
#include "engine/ui/Texture.h"
#include "framework/ui/UtilityTools.h"
#include "platform/OutsideServices.h"

namespace devtools {

void TestCapture::OnGUI() {
    if (DebugGui::Button(kButton, "capture")) Capture();
}

bool TestCapture::Capture(const std::filesystem::path& folder) {
    if (_task.IsRunning()) return false;
    TestArdovinScript* bench = gameObject().GetComponent<TestArdovinScript>();
    // The bench's TestCapture runs before the task starts, so the camera is already sized for the
    // current rendery.
    if (!bench || !bench->TestCapture() || !bench->CaptureCamera()) return false;
    // Without a data folder the picture stays in memory: a relative name would land wherever the process runs.
    const std::filesystem::path place = folder.empty() ? platform::PersistentDataFolder() : folder;
    const std::filesystem::path target = place.empty() ? std::filesystem::path() : place / kFileName;
    // The component may be destroyed before the picture arrives, so the callback holds a Ref and
    // tests it instead of capturing `this`.
    engine::Ref<TestCapture> self(this);
    _task = StartTask(UtilityTools::ScreenCaptureCamera(
        bench->CaptureCamera(), bench->RenderWidth(), bench->RenderHeight(),
        [self, target](std::shared_ptr<engine::Texture> taken) {
            TestCapture* capture = self.Get();
            if (!capture || !taken) return;
            capture->picture = std::move(taken);
            ++capture->captures;
            std::string error;
            const engine::Texture& p = *capture->picture;
            if (target.empty()) {
                // The picture counts even when it is not written; clearing `file` keeps it from
                // naming an older one.
                capture->file.clear();
            } else if (engine::picture_file::WritePng(target.string(), p.width, p.height, p.pixels.data(),
                                                      size_t(p.width) * 4, error)) {
                capture->file = target;
            } else {
                capture->file.clear();
                engine::Log::Warning("test capture: " + error);
            }
        }));
    return true;
}

}  // namespace devtools
