// The subcommands between logo/film files and pictures: export, import, film.
#include <map>
#include <memory>

#include "batch/gif_film.h"
#include "batch/shade_png.h"
#include "batch/tool_files.h"
#include "decoders/import_picture.h"
#include "platform/tool_text.h"
#include "tool/subcommands.h"

namespace qv::tool {
namespace {

// The names here must match the IsMember lists of the options below: the run functions look them
// up with at(), which throws for a name that is not in the map.
const std::map<std::string, ColourScheme> colourSchemes{{"grey", ColourScheme::grey},
                                                        {"editor", ColourScheme::editor}};
const std::map<std::string, Dither> dithers{{"none", Dither::none},
                                            {"floyd-steinberg", Dither::floydSteinberg},
                                            {"ordered", Dither::ordered}};
// The empty name stands for --fit not given, which leaves the picture clipped.
const std::map<std::string, Fit> fits{
    {"", Fit::clip}, {"aspect", Fit::aspect}, {"stretch", Fit::stretch}};

// -1 means that the option was not given. The range checks run on parsed values only, so they do
// not reject this default.
struct ExportArgs {
    std::string input, output, colours = "grey";
    int logo = -1, frame = -1, scale = 1;
};

struct FilmArgs {
    std::string input, output, colours = "grey";
    int scale = 1;
};

// The flags write straight into options. dither and fit arrive as names and are turned into their
// enums by runImport, and logoNamed is set after parsing.
struct ImportArgs {
    std::string input, output, into, dither = "none", fit;
    ImportOptions options;
    bool logoNamed = false;
};

// The output is compared with the input before anything is read or written. Everything is encoded
// in memory before writeOutput is called, so a store that cannot be read leaves the output
// untouched.
void runExport(const ExportArgs& a) {
    checkNotAnInput(a.output, {a.input});
    PictureStore store = readStoreFile(a.input);
    // With neither option given, the selection keeps its default. The options exclude each other,
    // so at most one of the two lines below takes effect.
    Selection selection;
    if (a.logo >= 0) selection = {Selection::logo, a.logo};
    if (a.frame >= 0) selection = {Selection::frame, a.frame};
    IndexPicture drawn = renderStore(store, selection, a.scale);
    writeOutput(a.output, encodeShadePng(drawn, shadePalette(colourSchemes.at(a.colours))));
}

// Works like runExport, but hands the whole store to the GIF encoder, with no selection.
void runFilm(const FilmArgs& a) {
    checkNotAnInput(a.output, {a.input});
    PictureStore store = readStoreFile(a.input);
    writeOutput(a.output, encodeFilmGif(store, a.scale, shadePalette(colourSchemes.at(a.colours))));
}

// Takes its arguments by value because it completes the options in them. The order matters: the
// output is checked against both inputs, the store to start from is loaded, the picture is placed
// into it, and the result is written last. A failure on the way leaves the output unwritten.
void runImport(ImportArgs a, const ToolContext& context) {
    std::vector<std::string> inputs{a.input};
    if (!a.into.empty()) inputs.push_back(a.into);
    checkNotAnInput(a.output, inputs);
    a.options.dither = dithers.at(a.dither);
    a.options.fit = fits.at(a.fit);
    // True only when the user named no target at all. With --logo 0 the number equals the default,
    // so the value cannot tell the two apart; that is why logoNamed is needed. For example, a
    // plain import sets this to true, and --film or --logo 2 sets it to false.
    a.options.logosBySize = !a.logoNamed && !a.options.logos && !a.options.film;
    PictureStore store;
    if (!a.into.empty()) store = readStoreFile(a.into);
    // importPicture has to be able to seek, which a pipe on standard input cannot do by itself.
    InputFile picture = openSeekableInput(a.input);
    std::vector<std::string> report = importPicture(shownName(a.input), picture, a.options, store);
    writeOutput(a.output, storeBytes(store));
    // The report follows the write, so it appears only for a file that was written. The stream is
    // chosen by the output's name, as the output may itself be standard output.
    for (const std::string& line : report) reportStream(context, a.output) << line << "\n";
}

}  // namespace

// The closure shares ownership of the arguments, which CLI11 fills through references during
// parsing, long after this function has returned.
SubcommandRun exportCommand(CLI::App& command) {
    auto ex = std::make_shared<ExportArgs>();
    command.description(
        toolText("A logo/film file as an indexed PNG: the four logos one above the other "
                 "(256 x 128, also the 4 x 4 sheet of a film's frames), or one logo or frame"));
    command.add_option("FILE", ex->input, toolText("Logo or film file; - reads standard input"))
        ->required();
    command
        .add_option("-o,--output", ex->output,
                    toolText("The PNG to write; - writes standard output"))
        ->required();
    // The option is kept in a variable so that --frame can exclude it; giving both is a parse
    // error and does not reach runExport.
    CLI::Option* logoOption =
        command.add_option("--logo", ex->logo, toolText("Only logo N (0..3)"))
            ->check(indexRange(4));
    command.add_option("--frame", ex->frame, toolText("Only frame N (0..15)"))
        ->check(indexRange(frameCount))
        ->excludes(logoOption);
    command.add_option("--scale", ex->scale, toolText("Each cell K x K pixels"))
        ->check(CLI::Range(1, maxScale));
    command
        .add_option("--colors", ex->colours,
                    toolText("grey: the BMP export's greys; editor: the screen's colours"))
        ->check(CLI::IsMember({"grey", "editor"}));
    return [ex](const ToolContext&) { runExport(*ex); };
}

// Binds the options and declares which of them rule each other out, so that runImport sees at most
// one of --logo, --film and --logos.
SubcommandRun importCommand(CLI::App& command) {
    auto im = std::make_shared<ImportArgs>();
    command.description(toolText(
        "A picture into a logo of a logo file, or into the frames of a film file: PNG, JPEG, "
        "GIF, WebP, TIFF, SVG or BMP, turned as its orientation says and in sRGB by its colour "
        "profile. Shades go by brightness (Rec. 709 luminance in linear light): each cell takes "
        "the shade whose export grey (0 white, 1 light grey, 2 dark grey, 3 black) is nearest. In "
        "a picture with transparent parts those are shade 0 and every other cell one of the "
        "shades 1..3, spread over the picture's own greys, so that a white logo on a transparent "
        "background shows; a stroke that covers enough of a cell inks it. A 4-bit BMP without "
        "--fit, --film, --row0, --dither, --invert, --opaque or --stretch is read exactly as the "
        "editor's \"L\" reads it"));
    command.add_option("PICTURE", im->input, toolText("The picture; - reads standard input"))
        ->required();
    command
        .add_option("-o,--output", im->output,
                    toolText("The logo/film file to write; - writes standard output"))
        ->required();
    CLI::Option* intoLogo =
        command.add_option("--logo", im->options.logo, toolText("Into logo N (0..3), default 0"))
            ->check(indexRange(4));
    command.add_option("--into", im->into,
                       toolText("Start from this logo/film file instead of an empty store"));
    command.add_flag(
        "--row0", im->options.row0,
        toolText("The picture's top row is store row 0 (by default row 1, as the BMP import)"));
    CLI::Option* filmFlag =
        command
            .add_flag(
                "--film", im->options.film,
                toolText("Into the frames of a film: an animated GIF's or WebP's first 16 frames, "
                         "or a still picture cut into 64 x 31 pieces below row 1, left to right, "
                         "then down; a picture 256 wide in whole 32-row bands (the sheet export "
                         "writes) into 64 x 32 pieces, store row 0 empty unless --row0"))
            ->excludes(intoLogo);
    // The braces give the value for a bare flag: --fit stores "aspect" and --fit=stretch stores
    // "stretch". Without the flag the string stays empty, which the fits map takes as clip.
    CLI::Option* fitFlag =
        command
            .add_flag(
                "--fit{aspect}", im->fit,
                toolText(
                    "Scale the picture to fit the logo (256 x 31) or frame (64 x 31; 32 rows "
                    "with --row0), keeping its aspect, centred on shade 0; --fit=stretch fills "
                    "it. Without, the picture is clipped at its top-left"))
            ->check(CLI::IsMember({"aspect", "stretch"}));
    command.add_flag("--invert", im->options.invert,
                     toolText("Swap light and dark before the shades are chosen"));
    command.add_flag("--opaque", im->options.opaque,
                     toolText("No cell becomes shade 0 unless the picture is transparent there: "
                              "a photo that must not key the video through"));
    command.add_flag("--stretch", im->options.stretch,
                     toolText("Stretch the picture's own range of greys to the full range: for "
                              "low-contrast pictures"));
    command
        .add_option("--dither", im->dither,
                    toolText("none (the nearest grey), floyd-steinberg or ordered"))
        ->check(CLI::IsMember({"none", "floyd-steinberg", "ordered"}));
    // Excludes --fit as well as the other two targets, so the bands are taken without scaling to
    // fit.
    command
        .add_flag(
            "--logos", im->options.logos,
            toolText("Into the four logos, one 32-row band each, from the top: the sheet export "
                     "writes (a 256 x 128 picture goes so without --logo); store row 0 stays "
                     "empty unless --row0"))
        ->excludes(intoLogo)
        ->excludes(filmFlag)
        ->excludes(fitFlag);
    // The count is known only after parsing, so it is asked for when the command runs. The command
    // owns the option behind this pointer and must still exist then.
    return [im, intoLogo](const ToolContext& context) {
        im->logoNamed = intoLogo->count() > 0;
        runImport(*im, context);
    };
}

// Shares the argument pattern of exportCommand. The scale is checked here against maxScale, and
// the colour name against the keys of colourSchemes, so that runFilm can use both unchecked.
SubcommandRun filmCommand(CLI::App& command) {
    auto film = std::make_shared<FilmArgs>();
    command.description(
        toolText("A film file as an animated GIF: its 16 frames, 200 ms each, looping"));
    command.add_option("FILE", film->input, toolText("Film file; - reads standard input"))
        ->required();
    command
        .add_option("-o,--output", film->output,
                    toolText("The GIF to write; - writes standard output"))
        ->required();
    command.add_option("--scale", film->scale, toolText("Each cell K x K pixels"))
        ->check(CLI::Range(1, maxScale));
    command.add_option("--colors", film->colours, toolText("grey or editor"))
        ->check(CLI::IsMember({"grey", "editor"}));
    return [film](const ToolContext&) { runFilm(*film); };
}

}  // namespace qv::tool
