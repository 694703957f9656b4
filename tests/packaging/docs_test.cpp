// The documentation generator and the one-source rule: the texts that the README, --help and
// the manual pages share live in docs/man/common, and the README carries them word for word;
// each tool's README section is made from its manual page source.
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "changelog.h"
#include "markup.h"
#include "readme.h"
#include "support/file_fixtures.h"

namespace {

using testing_support::ReadText;

// The whole text of each shared file, line breaks included, is one search string, so a rewrapped
// line or a single changed space in either copy fails the test.
TEST(Docs, ReadmeCarriesTheSharedTextsWordForWord) {
  const std::string readme = ReadText(BENCHKIT_SOURCE_DIR "/README.md");
  for (const char* name : {"headless", "exit-codes", "failures", "drives"}) {
    const std::string text = ReadText(std::string(BENCHKIT_SOURCE_DIR "/docs/man/common/") + name + ".md");
    EXPECT_NE(readme.find(text), std::string::npos)
        << "README.md differs from docs/man/common/" << name << ".md; change both together:\n" << text;
  }
}

// UpdateReadme is given the README itself and must return it unchanged, so any stale part shows up
// as a difference. The paths it asks for are relative to the project folder, which the loader puts
// in front.
TEST(Docs, ReadmeIsMadeFromTheManSources) {
  const std::filesystem::path project = BENCHKIT_SOURCE_DIR;
  const std::string readme = ReadText(project / "README.md");
  const std::string made =
      docgen::UpdateReadme(readme, [&](std::string_view path) { return ReadText(project / std::filesystem::path(path)); });
  EXPECT_EQ(made, readme) << "README.md differs from what docs/man makes of it: edit docs/man, then run "
                             "cmake --build build --target readme";
  // The comparison above cannot notice a manual page that the README has no markers for, because
  // only marked parts are refilled. This loop starts from the pages instead. The folder common has
  // no .md extension and is not entered.
  for (const auto& entry : std::filesystem::directory_iterator(project / "docs/man")) {
    if (entry.path().extension() != ".md") continue;
    const std::string part = "<!-- BEGIN docs/man/" + entry.path().filename().string() + " ";
    // The line break in front means that a marker counts only at the start of a line.
    EXPECT_NE(readme.find("\n" + part), std::string::npos) << "README.md has no part made from " << entry.path();
  }
}

TEST(Docs, ReadmeSectionOfAToolLeavesTheSharedTextsToTheReadme) {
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
  // The title shrinks to the tool's name, and both synopsis paragraphs join in one code block
  // without markup. The Description heading goes, so its subheading keeps level three, while Exit
  // status and Codes each sink one level. Headless runs and See also hold nothing but an include
  // and vanish with their headings. Inside the fence, the line that looks like a heading and both
  // blank lines stay as they are.
  EXPECT_EQ(docgen::ToolSection(source),
            "## demo\n"
            "\n```\ndemo [--set CONTROL=VALUE]...\ndemo --help\n```\n"
            "\nDoes it.\n\n### In detail\n\nSlowly.\n"
            "\n### Exit status\n\nOnly for demo.\n\n#### Codes\n"
            "\n### Example\n\n```\n## not a heading\n\n\n```\n");
  EXPECT_THROW(docgen::ToolSection("no title\n"), std::runtime_error);

  // Paths other than the demo page give a text that repeats the path, so the result shows which
  // file was asked for.
  const auto load = [&](std::string_view path) {
    return path == "docs/man/demo.md" ? source : "Shared " + std::string(path) + "\n";
  };
  const std::string readme =
      "# Guide\n"
      "<!-- BEGIN docs/man/common/x.md (made from it) -->\nold words\n<!-- END docs/man/common/x.md -->\n"
      "Between.\n"
      "<!-- BEGIN docs/man/demo.md -->\n<!-- END docs/man/demo.md -->\n";
  // The shared file goes in as it is, while the manual page passes through ToolSection first. Both
  // get a blank line on each side, the old words are replaced, and the markers, the note in the
  // first one and the text between the parts survive.
  EXPECT_EQ(docgen::UpdateReadme(readme, load),
            "# Guide\n"
            "<!-- BEGIN docs/man/common/x.md (made from it) -->\n\nShared docs/man/common/x.md\n\n"
            "<!-- END docs/man/common/x.md -->\n"
            "Between.\n"
            "<!-- BEGIN docs/man/demo.md -->\n\n" + docgen::ToolSection(source) + "\n<!-- END docs/man/demo.md -->\n");
  // A BEGIN marker without its END must throw, since nothing tells where the replaced text would
  // stop.
  EXPECT_THROW(docgen::UpdateReadme("<!-- BEGIN docs/man/demo.md -->\ntext\n", load), std::runtime_error);
}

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
  // Roff reads a leading dot as a request, so such lines get \& in front, in running text and in
  // code alike. A backslash becomes \e and a hyphen \-. The nested list sits between .RS and .RE,
  // and .IP with an empty tag then returns to the outer item without a second bullet. The table
  // loses its header row, and each further row becomes a .TP entry with the first cell as its tag.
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
  // The callback gets the bare name codes, not a path, and the line break after the directive
  // stays in the page.
  const std::string page = docgen::ExpandIncludes("## EXIT STATUS\n@include codes\nend\n", [](std::string_view name) {
    return "<" + std::string(name) + ">";
  });
  EXPECT_EQ(page, "## EXIT STATUS\n<codes>\nend\n");
  // Only paired marks count as markup: the lone asterisk in 2 * 3 and the single backslash stay.
  // Fence lines go, but backticks inside the fence are kept.
  EXPECT_EQ(docgen::PlainText("- `--set X=1` sets **X**, *see* [below](#b) \\ 2 * 3\n  ```\n  `kept`\n  ```\n"),
            "- --set X=1 sets X, see below \\ 2 * 3\n  `kept`\n");
  // The paragraph's two source lines are joined with a space, and the blank line ends it. A
  // missing heading gives an empty string, not an error.
  EXPECT_EQ(docgen::FirstParagraph("# t - s\n\n## DESCRIPTION\n\nOne `a`\ntwo.\n\nThree.\n", "DESCRIPTION"), "One a two.");
  EXPECT_EQ(docgen::FirstParagraph("## OTHER\n\nx\n", "DESCRIPTION"), "");
}

TEST(Docs, ChangelogHasOneSignedEntryPerReleasedVersion) {
  const std::string markdown =
      "# Changes\n\nIntro.\n\n"
      "## Next version\n\n- not released yet\n\n"
      "## 1.1.0 (2027-01-04)\n\n"
      "- `tightpack` keeps going after a damaged archive and reports it at the end, instead of stopping\n"
      "  the whole run.\n"
      "- Short.\n\n"
      "## 1.0.0 (2026-12-15)\n\n- First release.\n";
  // The section without a version number gives no entry. The long item is joined and wrapped anew:
  // its first line has 76 characters, and the next word would make it 84. The weekday is worked
  // out from the heading's date, and the time is noon UTC in both entries.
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
  // February has no day 30, so a date with the right shape must still be refused.
  EXPECT_THROW(docgen::DebianChangelog("## 1.0.0 (2026-02-30)\n- x\n", "p", "m"), std::runtime_error);
  // With no released version there is no entry to write, and that throws instead of giving an
  // empty changelog.
  EXPECT_THROW(docgen::DebianChangelog("## Next version\n- x\n", "p", "m"), std::runtime_error);
}

}  // namespace
