/*
 * Turns the marked-up text sources into roff manual pages and plain text. ManPage picks the block
 * for each line from its indent and first characters and hands it to RoffWriter, which collects
 * the output and tracks how many lists are open. Whether a line continues the block before it
 * depends on state from both: ManPage remembers blank lines and tables, RoffWriter the kind of the
 * last block. ExpandIncludes has to run before either conversion, as neither knows "@include"
 * lines.
 */
#include "markup.h"

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "inline_spans.h"
#include "lines.h"

namespace docgen {

namespace {

// The text of the spans: a link's text without its target, a picture's description.
std::string Plain(std::string_view line) {
  std::string out;
  for (const Span& span : SpansOf(line)) out += span.text;
  return out;
}

// Roff text: backslashes escaped, dashes in commands and examples as real minus signs (so a
// copied option works), a few typographic characters as roff names.
std::string RoffEscape(std::string_view text, bool literal) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const std::string_view rest = text.substr(i);
    if (rest[0] == '\\') {
      out += "\\e";
    } else if (rest[0] == '-' && literal) {
      out += "\\-";
    } else if (rest.starts_with("\u2014")) {  // em dash
      out += "\\(em";
      // These characters take three bytes in UTF-8: two are skipped here and the third by the
      // loop's own step.
      i += 2;
    } else if (rest.starts_with("\u2013")) {  // en dash
      out += "\\(en";
      i += 2;
    } else if (rest.starts_with("\u2212")) {  // minus sign
      out += "\\-";
      i += 2;
    } else {
      out += rest[0];
    }
  }
  return out;
}

std::string RoffInline(std::string_view line) {
  std::string out;
  for (const Span& span : SpansOf(line)) {
    switch (span.kind) {
      case SpanKind::Text:
      case SpanKind::Image: out += RoffEscape(span.text, false); break;
      case SpanKind::LinkStart:
      case SpanKind::LinkEnd: break;  // a page has no links: their text stays
      // Code is escaped as literal, so `-v` becomes \fB\-v\fR, while a dash in bold or italic text
      // stays a plain "-".
      case SpanKind::Code: out += "\\fB" + RoffEscape(span.text, true) + "\\fR"; break;
      case SpanKind::Strong: out += "\\fB" + RoffEscape(span.text, false) + "\\fR"; break;
      case SpanKind::Emphasis: out += "\\fI" + RoffEscape(span.text, false) + "\\fR"; break;
    }
  }
  return out;
}

// A line that would start with "." or "'" would be read as a request.
std::string Guarded(std::string line) {
  // Roff prints nothing for \&, but it keeps the dot or quote from being the first character of
  // the line.
  if (!line.empty() && (line[0] == '.' || line[0] == '\'')) line.insert(0, "\\&");
  return line;
}

// Writes man macros for the blocks of the source, keeping track of open lists.
class RoffWriter {
 public:
  std::string Take() { return std::move(out_); }

  void Heading(std::string_view macro, std::string_view text) {
    CloseListsTo(0);
    // Headings bypass RoffInline, so markup in them is printed as written.
    Line(std::string(macro) + " " + RoffEscape(text, false));
    fresh_ = true;
    block_ = Block::None;
  }

  void Paragraph() {
    CloseListsTo(0);
    if (!fresh_) Line(".PP");
    fresh_ = false;
    block_ = Block::Paragraph;
  }

  void Item(int level, std::string_view text) {
    // An item opens at most one level beyond the lists already open: with depth_ 1, a level of 3
    // is lowered to 1 and one .RS is written.
    level = std::min(level, depth_);
    CloseListsTo(level + 1);
    while (depth_ < level + 1) {
      if (depth_ > 0) Line(".RS 2");
      ++depth_;
    }
    Line(".IP \\(bu 2");
    Text(text);
    block_ = Block::Item;
  }

  // A further paragraph (or example) inside the item of `level`.
  void ItemParagraph(int level) {
    // Needs an open list: with depth_ 0 the upper bound would be -1, below the lower one, which
    // std::clamp does not allow. ManPage checks depth() before calling.
    level = std::clamp(level, 0, depth_ - 1);
    CloseListsTo(level + 1);
    Line(".IP \"\" 2");
    block_ = Block::Item;
  }

  void Example(const std::vector<std::string_view>& lines, std::size_t indent, bool inItem) {
    if (!inItem) {
      Paragraph();
      Line(".RS 4");
    }
    Line(".nf");
    for (std::string_view line : lines) {
      // Takes off the indent of the opening fence, but no more spaces than the line has, so deeper
      // indentation within the example survives.
      line.remove_prefix(std::min(indent, IndentOf(line)));
      Line(line.empty() ? "\\&" : Guarded(RoffEscape(line, true)));
    }
    Line(".fi");
    if (!inItem) Line(".RE");
    block_ = inItem ? Block::Item : Block::None;
  }

  void TableRow(const std::vector<std::string>& cells) {
    CloseListsTo(0);
    Line(".TP");
    // The first cell is the tag of .TP and the others are joined into its body: "| a | b | c |"
    // gives the tag "a" and the body "b c".
    Text(cells.empty() ? "" : cells[0]);
    std::string body;
    for (std::size_t i = 1; i < cells.size(); ++i) body += (i > 1 ? " " : "") + cells[i];
    Text(body);
    block_ = Block::Table;
  }

  void Text(std::string_view line) {
    // The indent is removed because roff breaks the output line at leading spaces.
    Line(Guarded(RoffInline(line.substr(IndentOf(line)))));
    fresh_ = false;
  }

  enum class Block { None, Paragraph, Item, Table };
  Block block() const { return block_; }
  int depth() const { return depth_; }

 private:
  void Line(const std::string& line) { out_ += line + "\n"; }

  void CloseListsTo(int level) {
    // The first level was opened without .RS and closes silently: going from depth 3 to 0 writes
    // .RE twice.
    for (; depth_ > level; --depth_) {
      if (depth_ > 1) Line(".RE");
    }
  }

  std::string out_;
  int depth_ = 0;      // open list levels; each level past the first is an .RS
  bool fresh_ = true;  // right after a heading, where a paragraph needs no .PP
  Block block_ = Block::None;
};

std::string Upper(std::string_view text) {
  std::string out(text);
  // The parameter is unsigned char because std::toupper is undefined for negative values, which
  // bytes of UTF-8 text can have as plain char.
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return out;
}

}  // namespace

std::string ExpandIncludes(std::string_view source, const std::function<std::string(std::string_view)>& load) {
  std::string out;
  for (std::string_view line : Lines(source)) {
    if (line.starts_with("@include ")) {
      std::string text = load(line.substr(9));
      // Without this line end, the source line after the include would be glued to the last
      // included one. Included text is not searched for further includes.
      if (!text.empty() && text.back() != '\n') text += '\n';
      out += text;
    } else {
      out += std::string(line) + "\n";
    }
  }
  return out;
}

std::string ManPage(std::string_view source, const PageInfo& info) {
  const std::vector<std::string_view> lines = Lines(source);
  const auto [name, summary] = TitleOf(lines);

  std::string out = ".TH " + Upper(name) + " 1 \"" + info.date + "\" \"benchkit " + info.version +
                    "\" \"User Commands\"\n"
                    // Left-aligned and unhyphenated: paths and names keep their letters together.
                    ".ad l\n.nh\n.SH NAME\n" + RoffEscape(name, false) + " \\- " +
                    RoffEscape(summary, false) + "\n";
  RoffWriter roff;
  bool afterBlank = true;
  bool inTable = false;
  for (std::size_t i = 1; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t indent = IndentOf(line);
    const std::string_view text = line.substr(indent);
    if (text.empty()) {
      afterBlank = true;
      inTable = false;
      continue;
    }
    const bool continues = !afterBlank;
    afterBlank = false;
    if (text.starts_with("```")) {
      std::vector<std::string_view> example;
      while (++i < lines.size() && !IsFence(lines[i])) example.push_back(lines[i]);
      const bool inItem = indent > 0 && roff.depth() > 0;
      // An item's body sits two spaces deeper than its dash, so an indent of 2 belongs to level 0
      // and 4 to level 1.
      if (inItem) roff.ItemParagraph(static_cast<int>(indent / 2) - 1);
      roff.Example(example, indent, inItem);
      afterBlank = true;  // what follows an example starts a new block
    } else if (line.starts_with("## ")) {
      roff.Heading(".SH", Upper(line.substr(3)));
    } else if (line.starts_with("### ")) {
      roff.Heading(".SS", line.substr(4));
    } else if (text.starts_with("|")) {
      // The first row after a blank line or the start counts as the header and is dropped, as is
      // the rule below it.
      const bool header = !inTable;
      inTable = true;
      if (!header && !IsTableRule(text)) roff.TableRow(TableCells(text));
    } else if (text.starts_with("- ")) {
      roff.Item(static_cast<int>(indent / 2), text.substr(2));
    } else if (indent > 0 && roff.depth() > 0) {
      const int level = static_cast<int>(indent / 2) - 1;
      // A wrapped line joins the item's text only if it directly follows and belongs to the
      // deepest open level. With two levels open, an indent of 2 gives level 0, so the inner list
      // is closed and a new paragraph starts in the outer item.
      if (!continues || roff.block() != RoffWriter::Block::Item || level != roff.depth() - 1) roff.ItemParagraph(level);
      roff.Text(text);
    } else {
      // An unindented line directly below an item still belongs to that item; after a blank line
      // it starts a paragraph and closes the lists.
      const bool paragraphGoesOn =
          continues && (roff.block() == RoffWriter::Block::Paragraph || roff.block() == RoffWriter::Block::Item);
      if (!paragraphGoesOn) roff.Paragraph();
      roff.Text(text);
    }
  }
  return out + roff.Take();
}

std::string PlainText(std::string_view source) {
  std::string out;
  bool inExample = false;
  for (std::string_view line : Lines(source)) {
    if (IsFence(line)) {
      // The fences themselves are left out of the text; lines between them keep their markup
      // characters.
      inExample = !inExample;
      continue;
    }
    out += (inExample ? std::string(line) : Plain(line)) + "\n";
  }
  return out;
}

std::string FirstParagraph(std::string_view source, std::string_view heading) {
  const std::vector<std::string_view> lines = Lines(source);
  // Both sides are uppercased, so "DESCRIPTION" also finds "## Description".
  const std::string wanted = "## " + Upper(heading);
  auto it = std::find_if(lines.begin(), lines.end(), [&](std::string_view line) { return Upper(line) == wanted; });
  if (it == lines.end()) return {};
  for (++it; it != lines.end() && IsBlank(*it); ++it) {
  }
  std::string paragraph;
  for (; it != lines.end() && !IsBlank(*it); ++it) {
    // These blocks end the paragraph even without a blank line; a section that opens with one of
    // them gives an empty result, as a missing heading does.
    if (it->starts_with("#") || it->starts_with("|") || it->starts_with("- ") || IsFence(*it)) break;
    paragraph += (paragraph.empty() ? "" : " ") + Plain(it->substr(IndentOf(*it)));
  }
  return paragraph;
}

}  // namespace docgen
