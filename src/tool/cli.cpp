#include "tool/cli.h"

#include <CLI/CLI.hpp>
#include <iostream>
#include <map>
#include <new>

#include "batch/eprom_request.h"
#include "batch/gif_film.h"
#include "batch/image_command.h"
#include "batch/shade_png.h"
#include "batch/tool_error.h"
#include "batch/tool_files.h"
#include "platform/file_error.h"
#include "platform/program_info.h"
#include "tool/history_command.h"
#include "tool/import_picture.h"
#include "tool/info.h"
#include "tool/png_file.h"

namespace qv::tool {
namespace {

constexpr int maxScale = 32;
const char* const toolUsage =
    "usage: quenvard-tool info|export|import|film|eprom|unpack|history [OPTIONS] ARGS "
    "(quenvard-tool COMMAND --help)\n";

const std::map<std::string, ColourScheme> colourSchemes{{"grey", ColourScheme::grey},
                                                        {"editor", ColourScheme::editor}};
const std::map<std::string, Dither> dithers{{"none", Dither::none},
                                            {"floyd-steinberg", Dither::floydSteinberg},
                                            {"ordered", Dither::ordered}};

struct ExportArgs {
    std::string input, output, colours = "grey";
    int logo = -1, frame = -1, scale = 1;
};

struct FilmArgs {
    std::string input, output, colours = "grey";
    int scale = 1;
};

struct ImportArgs {
    std::string input, output, into, dither = "none", fit;
    ImportOptions options;
};

const std::map<std::string, Fit> fits{
    {"", Fit::clip}, {"aspect", Fit::aspect}, {"stretch", Fit::stretch}};

// -q: the commands' reports are left out; errors are not.
bool quiet = false;
std::ostream silent(nullptr);

// What the commands report goes to standard error when standard output carries the file.
std::ostream& reportStream(const std::string& output) {
    if (quiet) return silent;
    return output == standardStream ? std::cerr : std::cout;
}

void runExport(const ExportArgs& a) {
    checkNotAnInput(a.output, {a.input});
    PictureStore store = readStoreFile(a.input);
    Selection selection;
    if (a.logo >= 0) selection = {Selection::logo, a.logo};
    if (a.frame >= 0) selection = {Selection::frame, a.frame};
    IndexImage image = renderStore(store, selection, a.scale);
    writeOutput(a.output, encodeShadePng(image, shadePalette(colourSchemes.at(a.colours))));
}

void runFilm(const FilmArgs& a) {
    checkNotAnInput(a.output, {a.input});
    PictureStore store = readStoreFile(a.input);
    writeOutput(a.output, encodeFilmGif(store, a.scale, shadePalette(colourSchemes.at(a.colours))));
}

void runImport(ImportArgs a) {
    std::vector<std::string> inputs{a.input};
    if (!a.into.empty()) inputs.push_back(a.into);
    checkNotAnInput(a.output, inputs);
    a.options.dither = dithers.at(a.dither);
    a.options.fit = fits.at(a.fit);
    PictureStore store;
    if (!a.into.empty()) store = readStoreFile(a.into);
    InputFile picture = openSeekableInput(a.input);
    std::vector<std::string> report = importPicture(shownName(a.input), picture, a.options, store);
    writeOutput(a.output, storeBytes(store));
    for (const std::string& line : report) reportStream(a.output) << line << "\n";
}

void runEprom(const EpromRequest& a) {
    EpromOutput out = makeEprom(a);
    writeOutput(a.output, out.bytes, out.kind);
    reportStream(a.output) << layoutMap(out.image);
}

int reportFailure() {
    std::cout.flush();
    ToolError failure = currentFailure();
    std::cerr << failure.message << "\n";
    return failure.status;
}

CLI::Validator indexRange(int count) {
    return CLI::Range(0, count - 1);
}

}  // namespace

int runTool(int argc, char** argv, const StatePlaces& places) {
    quiet = false;
    CLI::App app{
        "quenvard-tool: batch work on Quenvard's logo and film files, pictures and EPROM "
        "images"};
    // One subcommand at most here, so that an unknown option is named before a missing
    // subcommand; none is a usage error below.
    app.require_subcommand(0, 1);
    app.failure_message([](const CLI::App*, const CLI::Error& e) {
        return std::string("quenvard-tool: ") + e.what() + "\n" + toolUsage;
    });
    app.set_version_flag("--version", versionText("quenvard-tool"),
                         "Print the version and licence");
    app.add_flag("-q,--quiet", quiet,
                 "No reports (the import's, the EPROM layout map), only the files and errors");
    // -q may stand after the subcommand too.
    app.fallthrough();

    InfoOptions info;
    CLI::App* infoCommand = app.add_subcommand(
        "info",
        "Describe logo/film files (size, shades of each logo or frame), font sets "
        "(char/NAME: which codes have glyphs in each size) and EPROM images (.BIN, .HEX, .S19, "
        ".SREC, .MOT: each section's halves, what they hold, their CRC-32s)");
    infoCommand
        ->add_option("FILE", info.files,
                     "Logo/film files, font sets and EPROM images; - reads a logo/film file "
                     "from standard input")
        ->required();
    infoCommand->add_flag("--film", info.film, "Describe frames instead of logos");
    infoCommand->add_flag("--json", info.json,
                          "One JSON document on standard output (format \"quenvard-info\", "
                          "version 1; the manual page describes it)");
    infoCommand->add_flag("--show", info.show,
                          "Draw each picture as text, one character a cell (.-+# for shades 0..3)");

    ExportArgs ex;
    CLI::App* exportCommand = app.add_subcommand(
        "export",
        "A logo/film file as an indexed PNG: the four logos one above the other "
        "(256 x 128, also the 4 x 4 sheet of a film's frames), or one logo or frame");
    exportCommand->add_option("FILE", ex.input, "Logo or film file; - reads standard input")
        ->required();
    exportCommand
        ->add_option("-o,--output", ex.output, "The PNG to write; - writes standard output")
        ->required();
    CLI::Option* logoOption =
        exportCommand->add_option("--logo", ex.logo, "Only logo N (0..3)")->check(indexRange(4));
    exportCommand->add_option("--frame", ex.frame, "Only frame N (0..15)")
        ->check(indexRange(frameCount))
        ->excludes(logoOption);
    exportCommand->add_option("--scale", ex.scale, "Each cell K x K pixels")
        ->check(CLI::Range(1, maxScale));
    exportCommand
        ->add_option("--colors", ex.colours,
                     "grey: the BMP export's greys; editor: the screen's colours")
        ->check(CLI::IsMember({"grey", "editor"}));

    ImportArgs im;
    CLI::App* importCommand = app.add_subcommand(
        "import",
        "A picture into a logo of a logo file, or into the frames of a film file: PNG, JPEG, "
        "GIF, WebP, TIFF, SVG or BMP, turned as its orientation says and in sRGB by its colour "
        "profile. Shades go by brightness (Rec. 709 luminance in linear light): each cell takes "
        "the shade whose export grey (0 white, 1 light grey, 2 dark grey, 3 black) is nearest. In "
        "a picture with transparent parts those are shade 0 and every other cell one of the "
        "shades 1..3, spread over the picture's own greys, so that a white logo on a transparent "
        "background shows; a stroke that covers enough of a cell inks it. A 4-bit BMP without "
        "--fit, --film, --row0, --dither, --invert, --opaque or --stretch is read exactly as the "
        "editor's \"L\" reads it");
    importCommand->add_option("PICTURE", im.input, "The picture; - reads standard input")
        ->required();
    importCommand
        ->add_option("-o,--output", im.output,
                     "The logo/film file to write; - writes standard output")
        ->required();
    CLI::Option* intoLogo =
        importCommand->add_option("--logo", im.options.logo, "Into logo N (0..3), default 0")
            ->check(indexRange(4));
    importCommand->add_option("--into", im.into,
                              "Start from this logo/film file instead of an empty store");
    importCommand->add_flag(
        "--row0", im.options.row0,
        "The picture's top row is store row 0 (by default row 1, as the BMP import)");
    importCommand
        ->add_flag("--film", im.options.film,
                   "Into the frames of a film: an animated GIF's or WebP's first 16 frames, "
                   "or a still picture cut into 64-column pieces, left to right, then down")
        ->excludes(intoLogo);
    importCommand
        ->add_flag("--fit{aspect}", im.fit,
                   "Scale the picture to fit the logo (256 x 31) or frame (64 x 31; 32 rows "
                   "with --row0), keeping its aspect, centred on shade 0; --fit=stretch fills "
                   "it. Without, the picture is clipped at its top-left")
        ->check(CLI::IsMember({"aspect", "stretch"}));
    importCommand->add_flag("--invert", im.options.invert,
                            "Swap light and dark before the shades are chosen");
    importCommand->add_flag("--opaque", im.options.opaque,
                            "No cell becomes shade 0 unless the picture is transparent there: "
                            "a photo that must not key the video through");
    importCommand->add_flag("--stretch", im.options.stretch,
                            "Stretch the picture's own range of greys to the full range: for "
                            "low-contrast pictures");
    importCommand
        ->add_option("--dither", im.dither, "none (the nearest grey), floyd-steinberg or ordered")
        ->check(CLI::IsMember({"none", "floyd-steinberg", "ordered"}));

    FilmArgs film;
    CLI::App* filmCommand = app.add_subcommand(
        "film", "A film file as an animated GIF: its 16 frames, 200 ms each, looping");
    filmCommand->add_option("FILE", film.input, "Film file; - reads standard input")->required();
    filmCommand
        ->add_option("-o,--output", film.output, "The GIF to write; - writes standard output")
        ->required();
    filmCommand->add_option("--scale", film.scale, "Each cell K x K pixels")
        ->check(CLI::Range(1, maxScale));
    filmCommand->add_option("--colors", film.colours, "grey or editor")
        ->check(CLI::IsMember({"grey", "editor"}));

    EpromRequest ep;
    CLI::App* epromCommand = app.add_subcommand(
        "eprom",
        "An EPROM image from logo and film files, as the editor's \"e\" builds it, with "
        "a layout map and CRC-32s on standard output");
    epromCommand
        ->add_option(
            "-o,--output", ep.output,
            "The image to write; - writes standard output (the map then goes to standard error)")
        ->required();
    epromCommand
        ->add_option("--type", ep.type,
                     "EPROM type: 27C128, 27C256, 27C512, 27C010, 27C020, 27C040")
        ->required();
    CLI::Option* manifestOption = epromCommand->add_option(
        "--manifest", ep.manifest,
        "A file of pairs, one \"LOGO FILM\" a line; - reads standard input");
    epromCommand->add_option("FILES", ep.files, "LOGO FILM [LOGO FILM ...], one pair a section")
        ->excludes(manifestOption);
    epromCommand->add_flag("--no-fill", ep.noFill,
                           "No 0xFF after the last pair: the editor's size");
    epromCommand
        ->add_option("--format", ep.format, "bin, ihex (Intel HEX) or srec (Motorola S-records)")
        ->check(CLI::IsMember({"bin", "ihex", "srec"}));

    UnpackArgs un;
    CLI::App* unpackCommand = app.add_subcommand(
        "unpack",
        "An EPROM image read back (binary, Intel HEX or S-records, told apart by content) into "
        "a logo file and a film file for each section, and a manifest that eprom --manifest "
        "builds the same image from");
    unpackCommand->add_option("IMAGE", un.image, "The image; - reads standard input")->required();
    unpackCommand->add_option("-o,--output", un.folder,
                              "The folder to write into, made if need be; default the current one");
    unpackCommand->add_option(
        "--type", un.type,
        "EPROM type, for an image that is not the chip's size: 27C128 ... 27C040");
    unpackCommand->add_option("--names", un.names,
                              "A manifest whose names the sections' files take, in its order "
                              "(else SECTION01.LGO, SECTION01.FLM, ...)");
    unpackCommand->add_flag("--force", un.force,
                            "Replace files of those names (a link itself, never what it names)");

    HistoryArgs history;
    CLI::App* historyCommand = app.add_subcommand(
        "history",
        "The session history the editor keeps (newest first: start time, mode, how it ended, "
        "which logos or frames hold something, folder), or one session written out");
    historyCommand->add_option("--restore", history.restore,
                               "Write session N of the list (1 is the newest)");
    historyCommand->add_option("-o,--output", history.output, "The logo/film file to write");

    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        int code = app.exit(e);
        return code == 0 ? status::ok : status::badUsage;
    }
    if (app.get_subcommands().empty()) {
        std::cerr << "quenvard-tool: a subcommand is required\n" << toolUsage;
        return status::badUsage;
    }
    try {
        if (*infoCommand) runInfo(info, std::cout);
        if (*exportCommand) runExport(ex);
        if (*importCommand) runImport(im);
        if (*filmCommand) runFilm(film);
        if (*historyCommand) runHistory(history, places, std::cout);
        if (*unpackCommand) runUnpack(un, std::cout);
        if (*epromCommand) runEprom(ep);
    } catch (const ToolError&) {
        return reportFailure();
    } catch (const FileError&) {
        return reportFailure();
    } catch (const std::bad_alloc&) {
        return reportFailure();
    }
    return status::ok;
}

}  // namespace qv::tool
