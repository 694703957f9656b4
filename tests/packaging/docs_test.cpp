// The documentation generator and the one-source rule: the texts that the README, --help and
// the manual pages share live in docs/man/common, and the README carries them word for word;
// each tool's README section is made from its manual page source; the Windows guide is the
// README as one well-formed page, Windows first.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "changelog.h"
#include "lines.h"
#include "markup.h"
#include "readme.h"
#include "windows_guide.h"
#include "support/file_fixtures.h"

namespace {

using testing_support::ReadText;

// The search is for the file's whole text, line breaks included, so even a paragraph wrapped
// differently in the README fails.
TEST(Docs, ReadmeCarriesTheSharedTextsWordForWord) {
  const std::string readme = ReadText(BENCHKIT_SOURCE_DIR "/README.md");
  // Only the names listed here are compared; a further shared text has to be added to the list to
  // be covered.
  for (const char* name : {"headless", "exit-codes", "failures", "drives"}) {
    const std::string text = ReadText(std::string(BENCHKIT_SOURCE_DIR "/docs/man/common/") + name + ".md");
    EXPECT_NE(readme.find(text), std::string::npos)
        << "README.md differs from docs/man/common/" << name << ".md; change both together:\n" << text;
  }
}

// Regenerating the README from the manual sources has to give back the very file on disk. That
// alone would also hold for a README lacking a tool's part, since only parts already marked are
// remade, so the loop afterwards looks for a marker for each page.
TEST(Docs, ReadmeIsMadeFromTheManSources) {
  const std::filesystem::path project = BENCHKIT_SOURCE_DIR;
  const std::string readme = ReadText(project / "README.md");
  const std::string made =
      docgen::UpdateReadme(readme, [&](std::string_view path) { return ReadText(project / std::filesystem::path(path)); });
  EXPECT_EQ(made, readme) << "README.md differs from what docs/man makes of it: edit docs/man, then run "
                             "cmake --build build --target readme";
  for (const auto& entry : std::filesystem::directory_iterator(project / "docs/man")) {
    if (entry.path().extension() != ".md") continue;
    // The space after the file name makes the name match to its end, and the line break searched
    // for in front of it ties the marker to the start of a line.
    const std::string part = "<!-- BEGIN docs/man/" + entry.path().filename().string() + " ";
    EXPECT_NE(readme.find("\n" + part), std::string::npos) << "README.md has no part made from " << entry.path();
  }
}

// Covers both halves of the README's making: ToolSection turns one manual page into a section, and
// UpdateReadme puts such sections and the shared texts between their markers.
TEST(Docs, ReadmeSectionOfAToolLeavesTheSharedTextsToTheReadme) {
  // Each part of this page stands for one rule: a section with nothing but an include, one mixing
  // its own text with an include, a subheading, and an example with a heading-like line and two
  // blank lines in it.
  const std::string source =
      "# demo - show the markup\n"
      "\n"
      "## Synopsis\n"
      "\n"
      "`demo` [`--set` *CONTROL*`=`*VALUE*]...\n"
      "\n"
      "`demo --help`\n"
      "\n"
      "## Description\n"
      "\n"
      "Does it.\n"
      "\n"
      "### In detail\n"
      "\n"
      "Slowly.\n"
      "\n"
      "## Headless runs\n"
      "\n"
      "@include headless\n"
      "\n"
      "## Exit status\n"
      "\n"
      "Only for demo.\n"
      "\n"
      "@include exit-codes\n"
      "\n"
      "### Codes\n"
      "\n"
      "## Example\n"
      "\n"
      "```\n"
      "## not a heading\n"
      "\n"
      "\n"
      "```\n"
      "\n"
      "## See also\n"
      "\n"
      "@include see-also\n";
  // The synopsis becomes an example without markup, and Description loses its heading, so "In
  // detail" keeps its level. Later sections go one level down: "## Exit status" becomes "###" and
  // "### Codes" becomes "####". Headless runs and See also held only includes and vanish with
  // their headings, while the example keeps its blank lines and its "##" line untouched.
  EXPECT_EQ(docgen::ToolSection(source),
            "## demo\n"
            "\n```\ndemo [--set CONTROL=VALUE]...\ndemo --help\n```\n"
            "\nDoes it.\n\n### In detail\n\nSlowly.\n"
            "\n### Exit status\n\nOnly for demo.\n\n#### Codes\n"
            "\n### Example\n\n```\n## not a heading\n\n\n```\n");
  EXPECT_THROW(docgen::ToolSection("no title\n"), std::runtime_error);

  // Stands in for the file system: the tool's page for its own path, and for other paths a text
  // that names the path, so the result shows which file was asked for.
  const auto load = [&](std::string_view path) {
    return path == "docs/man/demo.md" ? source : "Shared " + std::string(path) + "\n";
  };
  // One part has old words to be replaced and the other is empty; the lines outside the markers
  // have to survive.
  const std::string readme =
      "# Guide\n"
      "<!-- BEGIN docs/man/common/x.md (made from it) -->\nold words\n<!-- END docs/man/common/x.md -->\n"
      "Between.\n"
      "<!-- BEGIN docs/man/demo.md -->\n<!-- END docs/man/demo.md -->\n";
  // A file from common goes in whole, while a tool's page goes through ToolSection first. Both get
  // a blank line on either side, and the note in the opening marker is kept.
  EXPECT_EQ(docgen::UpdateReadme(readme, load),
            "# Guide\n"
            "<!-- BEGIN docs/man/common/x.md (made from it) -->\n\nShared docs/man/common/x.md\n\n"
            "<!-- END docs/man/common/x.md -->\n"
            "Between.\n"
            "<!-- BEGIN docs/man/demo.md -->\n\n" + docgen::ToolSection(source) + "\n<!-- END docs/man/demo.md -->\n");
  // An opening marker without its closing one is an error, as there is no telling where the
  // replaced text would stop.
  EXPECT_THROW(docgen::UpdateReadme("<!-- BEGIN docs/man/demo.md -->\ntext\n", load), std::runtime_error);
}

// Compares a complete page, because in roff a dot at the start of a line is a request and a
// backslash starts an escape: text left unescaped would vanish or change the layout.
TEST(Docs, ManPageEscapesRoffAndKeepsTheBlocks) {
  const std::string source =
      "# demo - show the markup\n"
      "\n"
      "## SYNOPSIS\n"
      "\n"
      "`demo` [`--set` *CONTROL*`=`*VALUE*]...\n"
      "\n"
      "## DESCRIPTION\n"
      "\n"
      "Reads `C:\\a-b` and [the guide](#guide) \u2014 see **this**.\n"
      ".starts with a dot\n"
      "\n"
      "- one\n"
      "  - inner `x`\n"
      "    goes on\n"
      "  back in one\n"
      "- two\n"
      "\n"
      "  ```\n"
      "  $ demo -x\n"
      "\n"
      "  ```\n"
      "After.\n"
      "\n"
      "| Control | What it does |\n"
      "|---|---|\n"
      "| `txtA` | the *first* box |\n"
      "\n"
      "```\n"
      ".dot -q\n"
      "```\n";
  // In the code span the backslash becomes \e and the hyphen \-, so C:\a-b turns into C:\ea\-b. A
  // leading dot gets \& in front, in running text and in examples. A link keeps only its text. The
  // inner list is wrapped in .RS and .RE, and the outer item goes on with an empty .IP tag. Table
  // rows become .TP entries, without the header row.
  EXPECT_EQ(docgen::ManPage(source, {"1.2.3", "2026-12-15"}),
            ".TH DEMO 1 \"2026-12-15\" \"benchkit 1.2.3\" \"User Commands\"\n"
            ".ad l\n.nh\n"
            ".SH NAME\ndemo \\- show the markup\n"
            ".SH SYNOPSIS\n"
            "\\fBdemo\\fR [\\fB\\-\\-set\\fR \\fICONTROL\\fR\\fB=\\fR\\fIVALUE\\fR]...\n"
            ".SH DESCRIPTION\n"
            "Reads \\fBC:\\ea\\-b\\fR and the guide \\(em see \\fBthis\\fR.\n"
            "\\&.starts with a dot\n"
            ".IP \\(bu 2\none\n"
            ".RS 2\n.IP \\(bu 2\ninner \\fBx\\fR\ngoes on\n.RE\n"
            ".IP \"\" 2\nback in one\n"
            ".IP \\(bu 2\ntwo\n"
            ".IP \"\" 2\n.nf\n$ demo \\-x\n\\&\n.fi\n"
            ".PP\nAfter.\n"
            ".TP\n\\fBtxtA\\fR\nthe \\fIfirst\\fR box\n"
            ".PP\n.RS 4\n.nf\n\\&.dot \\-q\n.fi\n.RE\n");
  EXPECT_THROW(docgen::ManPage("no title\n", {"1", "2"}), std::runtime_error);
}

TEST(Docs, SharedTextsAreIncludedAndPlainTextDropsOnlyTheMarkup) {
  // The included text takes the place of the directive alone: the callback returns no line break,
  // yet "end" still starts a line of its own.
  const std::string page = docgen::ExpandIncludes("## EXIT STATUS\n@include codes\nend\n", [](std::string_view name) {
    return "<" + std::string(name) + ">";
  });
  EXPECT_EQ(page, "## EXIT STATUS\n<codes>\nend\n");
  // A lone asterisk and a backslash are text and stay. The fence lines go, but what stands between
  // them is kept as it is, backticks too.
  EXPECT_EQ(docgen::PlainText("- `--set X=1` sets **X**, *see* [below](#b) \\ 2 * 3\n  ```\n  `kept`\n  ```\n"),
            "- --set X=1 sets X, see below \\ 2 * 3\n  `kept`\n");
  // The paragraph's lines are joined by a space and it ends at the blank line, so "Three." is left
  // out. A heading that is not there gives an empty text, not an error.
  EXPECT_EQ(docgen::FirstParagraph("# t - s\n\n## DESCRIPTION\n\nOne `a`\ntwo.\n\nThree.\n", "DESCRIPTION"), "One a two.");
  EXPECT_EQ(docgen::FirstParagraph("## OTHER\n\nx\n", "DESCRIPTION"), "");
}

// The section without a version and date is passed over, and the released ones keep their order.
// Items are unwrapped and filled anew: the first line comes to 76 columns, and "instead" would
// have made it 84. The weekday is worked out from the date, Monday for 2027-01-04.
TEST(Docs, ChangelogHasOneSignedEntryPerReleasedVersion) {
  const std::string markdown =
      "# Changes\n\nIntro.\n\n"
      "## Next version\n\n- not released yet\n\n"
      "## 1.1.0 (2027-01-04)\n\n"
      "- `tightpack` keeps going after a damaged archive and reports it at the end, instead of stopping\n"
      "  the whole run.\n"
      "- Short.\n\n"
      "## 1.0.0 (2026-12-15)\n\n- First release.\n";
  EXPECT_EQ(docgen::DebianChangelog(markdown, "benchkit", "A Maintainer <a@example.org>"),
            "benchkit (1.1.0) unstable; urgency=medium\n\n"
            "  * tightpack keeps going after a damaged archive and reports it at the end,\n"
            "    instead of stopping the whole run.\n"
            "  * Short.\n\n"
            " -- A Maintainer <a@example.org>  Mon, 04 Jan 2027 12:00:00 +0000\n"
            "\n"
            "benchkit (1.0.0) unstable; urgency=medium\n\n"
            "  * First release.\n\n"
            " -- A Maintainer <a@example.org>  Tue, 15 Dec 2026 12:00:00 +0000\n");
  // A day that the calendar does not have is refused, and so is a list with no released version at
  // all.
  EXPECT_THROW(docgen::DebianChangelog("## 1.0.0 (2026-02-30)\n- x\n", "p", "m"), std::runtime_error);
  EXPECT_THROW(docgen::DebianChangelog("## Next version\n- x\n", "p", "m"), std::runtime_error);
}

// An HTML page read as XML reads a document, with what it holds: the first thing that is not
// well formed (a tag closed out of order or never, a void element not closed by "/>", an
// attribute without quotes, a raw "<" or a bare "&" in text), its headings (level and text
// without tags), the ids, links and pictures it has.
struct PageRead {
  // Empty when the page is well formed. Otherwise the other members hold only what was read before
  // the error, so check this one first.
  std::string error;
  std::vector<std::pair<int, std::string>> headings;
  // A set, so an id given twice appears once here; links and pictures keep their order and their
  // repeats.
  std::set<std::string> ids;
  std::vector<std::string> links, pictures;
};

// Goes through the page once, with a stack of the elements still open, and stops at the first
// error. Heading text is gathered from the opening tag of h1 to h6 to its closing one; tags
// inside, such as code, add nothing to it.
PageRead ReadPage(std::string_view page) {
  PageRead read;
  const std::string_view doctype = "<!DOCTYPE html>\n";
  if (!page.starts_with(doctype)) return {"no <!DOCTYPE html> first", {}, {}, {}, {}};
  static const std::set<std::string> voids{"meta", "img", "br", "hr", "link"};
  static const std::regex entity("^&(amp|lt|gt|quot|#[0-9]+);");
  std::vector<std::string> open;
  std::string heading;
  bool inHeading = false;
  for (std::size_t i = doctype.size(); i < page.size() && read.error.empty(); ++i) {
    if (page[i] == '&') {
      // Eight characters are enough for the named entities and for a number of up to five digits:
      // "&#99999;" is exactly eight long.
      if (!std::regex_search(std::string(page.substr(i, 8)), entity)) read.error = "a bare & at " + std::to_string(i);
      if (inHeading) heading += page[i];
      continue;
    }
    if (page[i] != '<') {
      if (inHeading) heading += page[i];
      continue;
    }
    const std::size_t close = page.find('>', i);
    // The comma expression first stores the message, then hands back the whole result; the error
    // returns below work the same way.
    if (close == std::string_view::npos) return read.error = "a tag without its end", read;
    std::string tag(page.substr(i + 1, close - i - 1));
    // The loop's own ++i then goes on behind the tag, so the characters within it are not taken
    // for text.
    i = close;
    if (tag.starts_with("/")) {
      // Only the element opened last may be closed, which is what finds tags that overlap.
      if (open.empty() || open.back() != tag.substr(1)) return read.error = "</" + tag.substr(1) + "> closes " + (open.empty() ? "nothing" : "<" + open.back() + ">"), read;
      if (inHeading && tag.size() == 3 && tag[1] == 'h') {
        read.headings.emplace_back(tag[2] - '0', heading);
        inHeading = false;
      }
      open.pop_back();
      continue;
    }
    // The slash is taken off before the name and attributes are read: "br /" leaves "br " and the
    // name "br".
    const bool closed = tag.ends_with("/");
    if (closed) tag.pop_back();
    const std::string name = tag.substr(0, tag.find(' '));
    // Attributes: NAME="VALUE" after a space each (read by hand: a picture's value is long).
    const std::string_view rest = std::string_view(tag).substr(name.size());
    // The rest begins with the space that ended the name, so the first attribute is at 1 or later
    // and rest[at - 1] is always there to look at.
    for (std::size_t at = rest.find_first_not_of(' '); at != std::string_view::npos; at = rest.find_first_not_of(' ', at)) {
      const std::size_t equals = rest.find("=\"", at);
      // A missing equals sign or quote is passed on as npos, so the single test of end below
      // covers both.
      const std::size_t end = equals == std::string_view::npos ? equals : rest.find('"', equals + 2);
      const std::string_view attribute = rest.substr(at, equals - at);
      // The character before an attribute has to be a space. This refuses two attributes run
      // together, where it would be the closing quote of the first.
      if (end == std::string_view::npos || rest[at - 1] != ' ' || attribute.find_first_not_of("abcdefghijklmnopqrstuvwxyz-") != std::string_view::npos) {
        return read.error = "<" + name + ">: not attributes: " + std::string(rest.substr(at, 40)), read;
      }
      const std::string value(rest.substr(equals + 2, end - equals - 2));
      if (value.find('<') != std::string::npos) return read.error = "<" + name + ">: a raw < in " + std::string(attribute), read;
      if (attribute == "id") read.ids.insert(value);
      if (attribute == "href") read.links.push_back(value);
      if (attribute == "src") read.pictures.push_back(value);
      at = end + 1;
    }
    // Wrong both ways: a void element without "/>", and any other element with it.
    if (voids.contains(name) != closed) return read.error = "<" + tag + "> is " + (closed ? "closed but not" : "not closed but") + " void", read;
    if (!closed) open.push_back(name);
    // The digit test keeps hr and other two-letter names beginning with h from starting a heading.
    if (name.size() == 2 && name[0] == 'h' && name[1] >= '1' && name[1] <= '6') inHeading = true, heading.clear();
  }
  if (read.error.empty() && !open.empty()) read.error = "<" + open.back() + "> is never closed";
  return read;
}

// Collects six bits per character and gives out a byte whenever eight are there. For "YWI=", two
// characters make 12 bits: one byte "a" and 4 left over. The third makes 10: one byte "b" and 2
// left over, which are dropped at the "=".
std::string FromBase64(std::string_view text) {
  const std::string digits = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string bytes;
  unsigned bits = 0, count = 0;
  for (const char c : text) {
    if (c == '=') break;
    bits = bits << 6 | static_cast<unsigned>(digits.find(c));
    // The count is changed inside both expressions: it grows by six for the test, then falls by
    // eight to give the shift that leaves the unused bits behind.
    if ((count += 6) >= 8) bytes += static_cast<char>((bits >> (count -= 8)) & 0xFF);
  }
  return bytes;
}

// The body of a page, between its <body> and </body> lines.
std::string BodyOf(const std::string& page) {
  // The 7 is the length of "<body>" and its line break. Both tags have to be in the page, as
  // neither search is checked.
  const std::size_t start = page.find("<body>\n") + 7;
  return page.substr(start, page.rfind("</body>") - start);
}

// Checks the real guide against the README it is made from: the same headings and pictures, links
// that stay within the page, and the Windows parts ahead of the Linux ones.
TEST(Docs, WindowsGuideIsOneWellFormedPageWithEverySectionAndPictureAndWindowsFirst) {
  const std::filesystem::path project = BENCHKIT_SOURCE_DIR;
  const auto load = [&](std::string_view path) { return ReadText(project / std::filesystem::path(path)); };
  // The README is remade in memory first, so the guide is checked against the current manual
  // sources even when the file on disk lags behind them.
  const std::string readme = docgen::UpdateReadme(ReadText(project / "README.md"), load);
  const std::string page = docgen::HtmlPage(docgen::WindowsFirst(readme), load);
  const PageRead read = ReadPage(page);
  // Stops the test here, since the lists of a page that is not well formed end at the error.
  ASSERT_EQ(read.error, "");

  // Every section of the README, and every picture it shows, embedded.
  std::vector<std::pair<int, std::string>> headings;
  // Holds the files' contents, not their paths, because the page has only the embedded bytes to
  // compare with.
  std::vector<std::string> pictures;
  static const std::regex picture(R"(!\[[^\]]*\]\(([^)]+)\))");
  bool inExample = false;
  for (const std::string_view line : docgen::Lines(readme)) {
    // Lines in an example may start with "#" without being headings, so they are skipped up to the
    // closing fence.
    if (docgen::IsFence(line)) inExample = !inExample;
    if (inExample) continue;
    // The number of leading "#" is the level, and a space has to follow. A line without any gives
    // 0, and an empty one gives npos, which the size test turns away.
    const std::size_t level = line.find_first_not_of('#');
    if (level > 0 && level < line.size() && line[level] == ' ') {
      std::string text = docgen::PlainText(line.substr(level + 1));
      // Takes off the line break at the end, which the heading read from the page does not have.
      text.pop_back();
      headings.emplace_back(static_cast<int>(level), text);
    }
    const std::string text(line);
    for (std::sregex_iterator it(text.begin(), text.end(), picture), end; it != end; ++it) pictures.push_back(load((*it)[1].str()));
  }
  std::vector<std::pair<int, std::string>> shown = read.headings;
  // Sorted because the guide moves its Windows sections forward. The comparison is of what is
  // there, repeats included, and the order is checked separately below.
  std::sort(headings.begin(), headings.end());
  std::sort(shown.begin(), shown.end());
  EXPECT_EQ(shown, headings);
  std::vector<std::string> embedded;
  for (const std::string& source : read.pictures) {
    EXPECT_TRUE(source.starts_with("data:image/png;base64,")) << source.substr(0, 40);
    embedded.push_back(FromBase64(source.substr(source.find(',') + 1)));
  }
  std::sort(pictures.begin(), pictures.end());
  std::sort(embedded.begin(), embedded.end());
  // Without a lower limit, a pattern that found no pictures would match a page that embeds none.
  EXPECT_GE(pictures.size(), 25u);  // the tools' icons and the windows on both hosts
  // Compared as a plain truth value, so a failure prints the two counts and not the pictures'
  // bytes.
  EXPECT_TRUE(embedded == pictures) << embedded.size() << " pictures embedded of " << pictures.size();

  // No link to anything but a heading of the page.
  for (const std::string& link : read.links) EXPECT_TRUE(link.starts_with("#") && read.ids.contains(link.substr(1))) << link;
  // Also shows that links were found at all; the loop above would pass on an empty list.
  EXPECT_NE(std::find(read.links.begin(), read.links.end(), "#drives-and-paths"), read.links.end());

  // Windows first: installing, the paths, the windows' pictures, the headless run.
  EXPECT_LT(page.find(">On Windows: unzip and run</h3>"), page.find(">From the Debian package</h3>"));
  // Searching from this heading on keeps an "On Windows" heading of an earlier section from being
  // found.
  const std::size_t paths = page.find(">Drives and paths</h2>");
  EXPECT_LT(page.find(">On Windows</h3>", paths), page.find(">On Linux</h3>", paths));
  EXPECT_NE(page.find("<tr><th>Tool</th><th>Windows</th><th>Linux</th></tr>"), std::string::npos);
  EXPECT_LT(page.find(R"(stackbind.exe --set txtInput=D:\disc\data.als)"), page.find("stackbind --set txtInput=/home/me/disc/data.als"));
}

TEST(Docs, WindowsGuideMarkupAndOrder) {
  // One byte and two bytes, so that both kinds of base64 padding appear: "YQ==" and "YWI=".
  const auto load = [](std::string_view path) { return path == "one.png" ? std::string("a") : std::string("ab"); };
  const struct {
    const char* what;
    const char* markdown;
    const char* body;
  } cases[] = {
      {"inline markup, escapes, a link within the page and one to a file (its text alone)",
       "a `<x>` & **b** *c* [d](#e) [`f`](LICENSE)\ngoes on\n",
       "<p>a <code>&lt;x&gt;</code> &amp; <strong>b</strong> <em>c</em> <a href=\"#e\">d</a> <code>f</code>\ngoes on</p>\n"},
      {"ids of headings, a repeated one numbered", "# The `kit`!\n\n## Controls\n\n### Controls\n",
       "<h1 id=\"the-kit\">The <code>kit</code>!</h1>\n<h2 id=\"controls\">Controls</h2>\n<h3 id=\"controls-1\">Controls</h3>\n"},
      {"nested lists, a line of the outer item after the inner one, then a paragraph",
       "- a\n  - b\n    c\n  more\n- d\n\nafter\n",
       "<ul>\n<li>a<ul>\n<li>b\nc</li>\n</ul>\n<p>more</p>\n</li>\n<li>d</li>\n</ul>\n<p>after</p>\n"},
      {"a numbered list", "1. one\n2. **two**\n", "<ol>\n<li>one</li>\n<li><strong>two</strong></li>\n</ol>\n"},
      {"an example inside an item", "- item\n\n  ```\n  <code> & more\n  ```\n- next\n",
       "<ul>\n<li>item<pre><code>&lt;code&gt; &amp; more\n</code></pre>\n</li>\n<li>next</li>\n</ul>\n"},
      {"comments left out", "One.\n\n<!-- BEGIN x\n  (made from it) -->\n\nTwo.\n", "<p>One.</p>\n<p>Two.</p>\n"},
      {"pictures embedded", "![one](one.png) ![two &](two.png)\n",
       "<p><img src=\"data:image/png;base64,YQ==\" alt=\"one\" /> <img src=\"data:image/png;base64,YWI=\" alt=\"two &amp;\" /></p>\n"},
      {"subsections on Windows first, with what they hold; the others in their order",
       "## Install\n\n### From source\n\ns\n\n#### Detail\n\nd\n\n### On Windows: unzip\n\nw\n\n### Package\n\n## Next\n",
       "<h2 id=\"install\">Install</h2>\n<h3 id=\"on-windows-unzip\">On Windows: unzip</h3>\n<p>w</p>\n"
       "<h3 id=\"from-source\">From source</h3>\n<p>s</p>\n<h4 id=\"detail\">Detail</h4>\n<p>d</p>\n"
       "<h3 id=\"package\">Package</h3>\n<h2 id=\"next\">Next</h2>\n"},
      {"a table's Windows column before its Linux one", "| Tool | Linux | Windows |\n|---|---|---|\n| a | `l` | w |\n",
       "<table>\n<thead>\n<tr><th>Tool</th><th>Windows</th><th>Linux</th></tr>\n</thead>\n<tbody>\n"
       "<tr><td>a</td><td>w</td><td><code>l</code></td></tr>\n</tbody>\n</table>\n"},
      {"the Windows example of a pair first; a pair the other way round stays",
       "```sh\nls /x\n```\n\n```bat\ndir D:\\x\n```\n\n```bat\nA\n```\n\n```sh\nB\n```\n",
       "<pre><code>dir D:\\x\n</code></pre>\n<pre><code>ls /x\n</code></pre>\n<pre><code>A\n</code></pre>\n<pre><code>B\n</code></pre>\n"},
  };
  for (const auto& c : cases) {
    // Every case goes through WindowsFirst, so those without a Windows part also show that it
    // leaves them as they are.
    const std::string page = docgen::HtmlPage(docgen::WindowsFirst(c.markdown), load);
    // The expected bodies are thereby held to the same reading as the real guide.
    EXPECT_EQ(ReadPage(page).error, "") << c.what;
    EXPECT_EQ(BodyOf(page), c.body) << c.what;
  }
  // The page's title comes from its heading, without the code markup but with "&" escaped.
  EXPECT_NE(docgen::HtmlPage("# The `kit` & more\n", load).find("<title>The kit &amp; more</title>"), std::string::npos);
  // The loader does return bytes for this path, so it is HtmlPage that refuses the picture.
  EXPECT_THROW(docgen::HtmlPage("![photo](photo.jpg)\n", load), std::runtime_error);
  // What the reading above takes for not well formed.
  for (const char* page : {"<p>", "<p><em></p></em>", "<img src=\"x\">", "<p>a & b</p>", "<p>a < b</p>", "<a href=x>l</a>", "<br/ >"}) {
    // Shows that ReadPage can fail, without which the empty errors above would prove little. In
    // "<br/ >" the slash is not last, so the name is read as "br/", not a void element, and it is
    // reported as never closed.
    EXPECT_NE(ReadPage(std::string("<!DOCTYPE html>\n") + page).error, "") << page;
  }
}

}  // namespace
