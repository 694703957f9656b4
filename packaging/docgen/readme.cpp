/*
 * Renews the parts of a README that lie between BEGIN and END marker lines, and makes a tool's
 * part by cutting its manual page source into sections. UpdateReadme copies the README line by
 * line; at a BEGIN it has load fetch the text its path names, passes that through ToolSection
 * unless it is a shared text, and jumps to the END. ToolSection splits the source at its "## "
 * headings into views of it, then renders each section by its title.
 */
#include "readme.h"

#include <cctype>
#include <stdexcept>
#include <vector>

#include "lines.h"
#include "markup.h"

namespace docgen {

namespace {

constexpr std::string_view kBegin = "<!-- BEGIN ";
constexpr std::string_view kEnd = "<!-- END ";
constexpr std::string_view kSharedTexts = "docs/man/common/";

bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    // tolower takes only values of unsigned char or EOF, so a negative char has to be cast first.
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  }
  return true;
}

struct Section {
  std::string_view title;
  std::vector<std::string_view> body;
};

// The body's lines without "@include" lines; blank lines at either end dropped and runs of
// blank lines outside examples made one, since a left-out include leaves its blank lines.
// Headings outside examples get `deeper` more "#".
std::vector<std::string> Tidied(const std::vector<std::string_view>& body, bool deeper) {
  std::vector<std::string> out;
  bool inExample = false;
  for (std::string_view line : body) {
    if (!inExample && line.starts_with("@include ")) continue;
    // With "a", "", "@include x", "", "b", the second blank line meets an empty out.back() and is
    // dropped, which leaves "a", "", "b".
    if (!inExample && IsBlank(line) && (out.empty() || out.back().empty())) continue;
    // A line of spaces is stored as an empty string, since the tests on out.back() look for
    // exactly that.
    std::string kept = inExample || !IsBlank(line) ? std::string(line) : std::string();
    if (!inExample && deeper && line.starts_with("#")) kept.insert(0, "#");
    // Switched after the tests above, so an opening fence is still handled as text outside and a
    // closing one as part of the example.
    if (IsFence(line)) inExample = !inExample;
    out.push_back(std::move(kept));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// The synopsis's forms, one plain line each, as an example.
std::vector<std::string> SynopsisExample(const std::vector<std::string_view>& body) {
  std::vector<std::string> out{"```"};
  for (std::string_view line : body) {
    if (IsBlank(line) || line.starts_with("@include ")) continue;
    std::string plain = PlainText(line);
    // UpdateReadme and ToolSection end lines themselves; a newline kept here would put a blank
    // line between the forms.
    if (!plain.empty() && plain.back() == '\n') plain.pop_back();
    out.push_back(std::move(plain));
  }
  out.push_back("```");
  return out;
}

}  // namespace

std::string ToolSection(std::string_view source) {
  const std::vector<std::string_view> lines = Lines(source);
  const PageTitle title = TitleOf(lines);
  std::vector<Section> sections;
  bool inExample = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    if (!inExample && lines[i].starts_with("## ")) {
      sections.push_back({lines[i].substr(3), {}});
    } else if (!sections.empty()) {
      sections.back().body.push_back(lines[i]);
    } else if (!IsBlank(lines[i])) {
      throw std::runtime_error("text before the first section: " + std::string(lines[i]));
    }
    // Tracked so that a "## " line inside an example stays in the body and starts no section.
    if (IsFence(lines[i])) inExample = !inExample;
  }

  std::string out = "## " + std::string(title.name) + "\n";
  for (const Section& section : sections) {
    std::vector<std::string> body;
    if (SameLetters(section.title, "Synopsis")) {
      body = SynopsisExample(section.body);
    } else if (SameLetters(section.title, "Description")) {
      body = Tidied(section.body, false);
    } else {
      body = Tidied(section.body, true);
      // Tested before the heading goes in, while an empty body still shows that nothing but
      // includes and blank lines was there.
      if (body.empty()) continue;
      body.insert(body.begin(), {"### " + std::string(section.title), ""});
    }
    out += "\n";
    for (const std::string& line : body) out += line + "\n";
  }
  return out;
}

std::string UpdateReadme(std::string_view readme, const std::function<std::string(std::string_view path)>& load) {
  const std::vector<std::string_view> lines = Lines(readme);
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    out += std::string(line) + "\n";
    if (!line.starts_with(kBegin)) continue;
    const std::string_view rest = line.substr(kBegin.size());
    // The path ends at the first space, so further words in the BEGIN line are free text; the END
    // line has to match exactly, with the path alone.
    const std::string path(rest.substr(0, rest.find(' ')));
    const std::string end = std::string(kEnd) + path + " -->";
    std::size_t j = i + 1;
    while (j < lines.size() && lines[j] != end) ++j;
    if (j == lines.size()) throw std::runtime_error("README: \"" + std::string(line) + "\" has no \"" + end + "\"");
    std::string text = path.starts_with(kSharedTexts) ? load(path) : ToolSection(load(path));
    if (!text.empty() && text.back() != '\n') text += '\n';
    out += "\n" + text + "\n" + end + "\n";
    // Skips the old text and the END line, which has just been written anew.
    i = j;
  }
  return out;
}

}  // namespace docgen
