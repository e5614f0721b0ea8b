/*
 * Runs the small key loop that sets how a loaded picture is fitted and dithered. Each pass shows
 * the prompt with the letters of the present choice, reads one key and changes the caller's choice
 * directly, until Enter or Esc ends it.
 */
#include "app/picture_choice.h"

#include <string>

#include "picture/views.h"
#include "platform/keyboard.h"
#include "platform/translation.h"

namespace qv {
namespace {

// The fit's letter comes first whatever the typing order: O and then S shows "SO", and a following
// A gives "AO". Clipping and no dithering have no letter, so the defaults show nothing.
std::string choiceLetters(const PictureChoice& choice) {
    std::string letters;
    if (choice.fit == PictureFit::aspect) letters += 'A';
    if (choice.fit == PictureFit::stretch) letters += 'S';
    if (choice.dither == PictureDither::floydSteinberg) letters += 'F';
    if (choice.dither == PictureDither::ordered) letters += 'O';
    return letters;
}

}  // namespace

bool askPictureChoice(Editor& editor, PictureChoice& choice) {
    const std::string prompt = tr("Einpassen A/S Raster F/O:");
    for (;;) {
        showMessage(editor, prompt + " " + choiceLetters(choice));
        uint8_t k = editor.readKey();
        switch (k) {
            case keys::extended:
                // An extended key sends two bytes; left unread, the second could be taken for a
                // letter on the next pass.
                editor.readKey();  // its scan code chooses nothing
                break;
            case keys::enter:
                return true;
            case keys::esc:
                // What was typed stays in the choice, so a caller has to go by the result and not
                // by the choice itself.
                return false;
            case keys::backspace:
                // Both choices go back together, also when only one was made or the caller came
                // with others preset.
                choice.fit = PictureFit::clip;
                choice.dither = PictureDither::none;
                break;
            case 'a':
            case 'A':
                choice.fit = PictureFit::aspect;
                break;
            case 's':
            case 'S':
                choice.fit = PictureFit::stretch;
                break;
            case 'f':
            case 'F':
                choice.dither = PictureDither::floydSteinberg;
                break;
            case 'o':
            case 'O':
                choice.dither = PictureDither::ordered;
                break;
            default:
                break;
        }
    }
}

}  // namespace qv
