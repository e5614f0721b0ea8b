#include "eprom/eprom_image.h"

#include "files/store_file.h"
#include "picture/views.h"
#include "platform/path.h"
#include "platform/pc_text.h"
#include "platform/translation.h"

namespace qv {
namespace {

struct TypeDigits {
    const char* digits;
    uint8_t pairCount;
};

// Tested in this order; the first whose digits occur, not at the very start, decides.
constexpr TypeDigits typeDigits[] = {
    {"10", 8}, {"128", 1}, {"256", 2}, {"512", 4}, {"20", 16}, {"40", 32},
};

void copyStoreFile(Editor& editor, const std::string& name, OutputFile& image) {
    editor.storeFileName = name;
    showMessage(editor, nameForScreen(upperCase(name), messageCharacters));
    InputFile file = editor.files.open(name);
    for (int part = 0; part < storeFileSize / transferBufferSize; ++part) {
        file.read(editor.transferBuffer.data(), transferBufferSize);
        image.write(editor.transferBuffer.data(), transferBufferSize);
    }
    file.close();
}

}  // namespace

uint8_t pairCountFor(const std::string& answer) {
    for (const TypeDigits& type : typeDigits) {
        size_t at = answer.find(type.digits);
        if (at != std::string::npos && at >= 1) return type.pairCount;
    }
    return 0;
}

void writeEpromImage(Editor& editor, const SlotTable& slots, int pairCount,
                     const std::string& outputName) {
    OutputFile image = editor.files.create(outputName);
    showMessage(editor, tr("schreibe ..."));
    for (int slot = 0; slot < pairCount; ++slot) {
        copyStoreFile(editor, slots.slotName(slot, SlotTable::logoName), image);
        copyStoreFile(editor, slots.slotName(slot, SlotTable::filmName), image);
    }
    image.close();
}

}  // namespace qv
