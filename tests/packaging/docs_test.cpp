// The documentation generator and the one-source rule: the texts that the README, --help and
// the manual pages share live in docs/man/common, and the README carries them word for word.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "changelog.h"
#include "markup.h"
#include "support/file_fixtures.h"

namespace {

using testing_support::ReadText;

TEST(Docs, ReadmeCarriesTheSharedTextsWordForWord) {
  const std::string readme = ReadText(BENCHKIT_SOURCE_DIR "/README.md");
  for (const char* name : {"headless", "exit-codes", "failures", "drives"}) {
    const std::string text = ReadText(std::string(BENCHKIT_SOURCE_DIR "/docs/man/common/") + name + ".md");
    EXPECT_NE(readme.find(text), std::string::npos)
        << "README.md differs from docs/man/common/" << name << ".md; change both together:\n" << text;
  }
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
  const std::string page = docgen::ExpandIncludes("## EXIT STATUS\n@include codes\nend\n", [](std::string_view name) {
    return "<" + std::string(name) + ">";
  });
  EXPECT_EQ(page, "## EXIT STATUS\n<codes>\nend\n");
  EXPECT_EQ(docgen::PlainText("- `--set X=1` sets **X**, *see* [below](#b) \\ 2 * 3\n  ```\n  `kept`\n  ```\n"),
            "- --set X=1 sets X, see below \\ 2 * 3\n  `kept`\n");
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
  EXPECT_THROW(docgen::DebianChangelog("## 1.0.0 (2026-02-30)\n- x\n", "p", "m"), std::runtime_error);
  EXPECT_THROW(docgen::DebianChangelog("## Next version\n- x\n", "p", "m"), std::runtime_error);
}

}  // namespace
