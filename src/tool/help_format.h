#pragma once
#include <CLI/CLI.hpp>
#include <string>

namespace qv::tool {

// The widest line of the help: a terminal's 80 columns less one.
constexpr size_t helpColumns = 79;

// CLI11's help in the user's language, its descriptions wrapped at helpColumns (counted in
// characters, not bytes, so that umlauts count once).
class HelpFormatter : public CLI::Formatter {
  public:
    HelpFormatter();
    std::string make_description(const CLI::App* app) const override;
    std::string make_option(const CLI::Option* opt, bool positional) const override;
    std::string make_subcommand(const CLI::App* sub) const override;
    // "quenvard-tool export [OPTIONS] FILE": the subcommand as it is called.
    std::string synopsis(const CLI::App& command) const;
};

// The text in lines of at most `width` characters (a longer word stands alone), each but the
// first with `indent` blanks before it; line breaks in it are kept.
std::string wrapText(const std::string& text, size_t width, size_t indent);

}  // namespace qv::tool
