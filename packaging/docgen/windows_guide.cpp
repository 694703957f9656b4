/*
 * Puts the README's Markdown in Windows-first order and, as a separate step, turns Markdown into
 * one HTML page. WindowsFirst parses the lines into a tree of headings, writes it out with the
 * Windows subsections ahead, then passes once over the flat lines to trade table columns and
 * neighbouring examples. HtmlPage reads line by line, keeping a stack of open lists and holding
 * text back until something ends it; an HtmlWriter renders the inline markup, numbers repeated
 * heading ids and embeds pictures. Neither function calls the other, so the caller chains them.
 */
#include "windows_guide.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <stdexcept>
#include <vector>

#include "inline_spans.h"
#include "lines.h"
#include "markup.h"

namespace docgen {

namespace {

// The level of a "#" heading (outside an example), else 0.
int HeadingLevel(std::string_view line) {
  const std::size_t hashes = line.find_first_not_of('#');
  // "### Files" gives 3, "#tag" gives 0. A line of nothing but "#" makes hashes npos, which the
  // limit of 6 rejects. A level above 0 thus promises at least level + 1 characters, which the
  // callers rely on when they cut the heading's text.
  return hashes > 0 && hashes <= 6 && hashes < line.size() && line[hashes] == ' ' ? static_cast<int>(hashes) : 0;
}

// ---------------------------------------------------------------------------------------------
// Windows first.

struct Section {
  std::string_view heading;              // empty for the text before the first heading
  int level = 0;
  std::vector<std::string_view> body;    // up to the first subsection
  std::vector<Section> subsections;
};

// Builds the tree with a stack of the sections still open, outermost first. A heading closes the
// open sections of its own level or deeper and becomes a child of the one left: after levels 1, 2
// and 3, a new level 2 pops the 3 and the 2 and goes under the 1. The root stays on the stack
// throughout.
Section SectionsOf(const std::vector<std::string_view>& lines) {
  Section root;
  std::vector<Section*> open{&root};
  bool inExample = false;
  for (std::string_view line : lines) {
    // Inside an example a "# comment" line of a script is no heading and stays in the body.
    const int level = inExample ? 0 : HeadingLevel(line);
    if (IsFence(line)) inExample = !inExample;
    if (level == 0) {
      open.back()->body.push_back(line);
      continue;
    }
    while (open.size() > 1 && open.back()->level >= level) open.pop_back();
    // This push_back may move the earlier subsections in memory, but no pointer in `open` aims at
    // them any more: they and what they hold were popped before their parent came to the back.
    open.back()->subsections.push_back({line, level, {}, {}});
    open.push_back(&open.back()->subsections.back());
  }
  return root;
}

bool IsAboutWindows(const Section& section) {
  // Needs a section with a heading: for the root, level + 1 lies past the end of the empty heading
  // and substr would throw. WriteWindowsFirst asks only about subsections.
  return section.heading.substr(static_cast<std::size_t>(section.level) + 1).starts_with("On Windows");
}

// Reorders the tree in place while writing it depth first, so a subsection moves with everything
// under it. At each level A, "On Windows: B", C come out as "On Windows: B", A, C.
void WriteWindowsFirst(Section& section, std::vector<std::string_view>& out) {
  if (!section.heading.empty()) out.push_back(section.heading);
  out.insert(out.end(), section.body.begin(), section.body.end());
  std::stable_partition(section.subsections.begin(), section.subsections.end(), IsAboutWindows);
  for (Section& subsection : section.subsections) WriteWindowsFirst(subsection, out);
}

// Cells "a" and "b" with no indent give "| a | b |".
std::string Row(const std::vector<std::string>& cells, std::string_view indent) {
  std::string row(indent);
  row += "|";
  for (const std::string& cell : cells) row += " " + cell + " |";
  return row;
}

// The table starting at lines[first], with its Windows column and its Linux one traded.
void WindowsColumnFirst(std::vector<std::string>& lines, std::size_t first, std::size_t end) {
  const std::vector<std::string> header = TableCells(lines[first]);
  const auto windows = std::find(header.begin(), header.end(), "Windows");
  const auto linux = std::find(header.begin(), header.end(), "Linux");
  // Past this line both columns exist and a < b, so the size test in the loop needs to look at b
  // alone.
  if (windows == header.end() || linux == header.end() || windows < linux) return;
  const auto a = static_cast<std::size_t>(linux - header.begin()), b = static_cast<std::size_t>(windows - header.begin());
  for (std::size_t i = first; i < end; ++i) {
    std::vector<std::string> cells = TableCells(lines[i]);
    // A row too short to have both columns keeps its cells in order. The rule row under the header
    // is traded like the others, so its marks follow their columns.
    if (cells.size() > b) std::swap(cells[a], cells[b]);
    lines[i] = Row(cells, std::string_view(lines[i]).substr(0, IndentOf(lines[i])));
  }
}

// The end of the example whose opening fence is lines[first] (one past its closing fence).
std::size_t ExampleEnd(const std::vector<std::string>& lines, std::size_t first) {
  std::size_t i = first + 1;
  while (i < lines.size() && !IsFence(lines[i])) ++i;
  // Without a closing fence the example runs to the end of the text, and min keeps the result from
  // going one past it.
  return std::min(i + 1, lines.size());
}

bool Opens(std::string_view line, std::string_view kind) {
  const std::string_view text = line.substr(IndentOf(line));
  // The whole rest of the line has to equal the kind: "```sh" opens an "sh" example, "```sh x"
  // does not.
  return text.starts_with("```") && text.substr(3) == kind;
}

}  // namespace

std::string WindowsFirst(std::string_view markdown) {
  Section root = SectionsOf(Lines(markdown));
  std::vector<std::string_view> ordered;
  WriteWindowsFirst(root, ordered);
  // The views become strings of their own because the steps below rewrite and move lines.
  std::vector<std::string> lines(ordered.begin(), ordered.end());

  for (std::size_t i = 0; i < lines.size();) {
    if (IsFence(lines[i])) {
      const std::size_t end = ExampleEnd(lines, i);
      // Blank lines between two examples do not part them; any other line does.
      std::size_t next = end;
      while (next < lines.size() && IsBlank(lines[next])) ++next;
      if (Opens(lines[i], "sh") && next < lines.size() && Opens(lines[next], "bat")) {
        const std::size_t nextEnd = ExampleEnd(lines, next);
        std::vector<std::string> swapped(lines.begin() + static_cast<std::ptrdiff_t>(next), lines.begin() + static_cast<std::ptrdiff_t>(nextEnd));
        swapped.insert(swapped.end(), lines.begin() + static_cast<std::ptrdiff_t>(end), lines.begin() + static_cast<std::ptrdiff_t>(next));
        swapped.insert(swapped.end(), lines.begin() + static_cast<std::ptrdiff_t>(i), lines.begin() + static_cast<std::ptrdiff_t>(end));
        std::copy(swapped.begin(), swapped.end(), lines.begin() + static_cast<std::ptrdiff_t>(i));
        // Goes past both examples, so the sh example just moved down is not compared with a third
        // one.
        i = nextEnd;
      } else {
        i = end;
      }
    } else if (lines[i].substr(IndentOf(lines[i])).starts_with("|")) {
      // Neighbouring lines that start with "|" make one table, the first of them its header.
      std::size_t end = i;
      while (end < lines.size() && lines[end].substr(IndentOf(lines[end])).starts_with("|")) ++end;
      WindowsColumnFirst(lines, i, end);
      i = end;
    } else {
      ++i;
    }
  }

  std::string out;
  for (const std::string& line : lines) out += line + "\n";
  return out;
}

namespace {

// ---------------------------------------------------------------------------------------------
// HTML.

// A heading's text without its markup.
std::string PlainLine(std::string_view text) {
  std::string plain = PlainText(text);
  if (!plain.empty() && plain.back() == '\n') plain.pop_back();
  return plain;
}

// Quotes are escaped too, so the result fits in attribute values as well as in text.
std::string Escaped(std::string_view text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: out += c;
    }
  }
  return out;
}

// Packs three bytes into 24 bits and writes them as four digits of six bits. A last group of n
// bytes gives n + 1 digits and "=" for the rest: the single byte "A" (65) is filled up with zero
// bits to 0x410000 and becomes "QQ==".
std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    unsigned value = 0;
    // Without the cast a byte from 0x80 up could be negative and set bits that belong to its
    // neighbours.
    for (std::size_t j = 0; j < 3; ++j) value = value << 8 | (j < n ? static_cast<unsigned char>(bytes[i + j]) : 0u);
    for (std::size_t j = 0; j < 4; ++j) out += j <= n ? kDigits[(value >> (18 - 6 * j)) & 63] : '=';
  }
  return out;
}

// Renders inline markup for one page. It remembers the heading ids given out so far, so a page
// needs a writer of its own, and one writer for all its headings.
class HtmlWriter {
 public:
  explicit HtmlWriter(const std::function<std::string(std::string_view)>& load) : load_(load) {}

  // Bold and italic text goes through Inline again, so markup nests; code is only escaped. Each
  // call has its own stack of open links.
  std::string Inline(std::string_view text) {
    std::string out;
    std::vector<bool> linked;  // for each open link: whether it is an <a>
    for (const Span& span : SpansOf(text)) {
      switch (span.kind) {
        case SpanKind::Text: out += Escaped(span.text); break;
        case SpanKind::Code: out += "<code>" + Escaped(span.text) + "</code>"; break;
        case SpanKind::Strong: out += "<strong>" + Inline(span.text) + "</strong>"; break;
        case SpanKind::Emphasis: out += "<em>" + Inline(span.text) + "</em>"; break;
        case SpanKind::LinkStart:
          // A link to anything but a "#" target writes no tag, yet its entry on the stack is
          // needed: it tells the matching LinkEnd to write no "</a>".
          linked.push_back(span.target.starts_with("#"));
          if (linked.back()) out += "<a href=\"" + Escaped(span.target) + "\">";
          break;
        case SpanKind::LinkEnd:
          if (!linked.empty() && linked.back()) out += "</a>";
          if (!linked.empty()) linked.pop_back();
          break;
        case SpanKind::Image: out += Picture(span); break;
      }
    }
    return out;
  }

  // The id of a heading: its plain text in lower case, spaces as "-", only letters, digits,
  // "-" and "_" kept; a repeated id gets "-1", "-2"... as a link to it is written.
  std::string IdOf(std::string_view heading) {
    std::string id;
    for (const char c : PlainLine(heading)) {
      const auto u = static_cast<unsigned char>(c);
      // "On Windows: unzip and run" becomes "on-windows-unzip-and-run": the colon goes, the spaces
      // turn to "-". Bytes from 0x80 up are kept, so UTF-8 letters beyond ASCII stay in the id.
      if (std::isalnum(u) || c == '-' || c == '_' || u >= 0x80) {
        id += static_cast<char>(std::tolower(u));
      } else if (c == ' ') {
        id += '-';
      }
    }
    // Counts the uses of this id, from 0: the first stays bare, the second gets "-1". Since each
    // call counts, a heading must be asked for once, in page order.
    const int seen = ids_[id]++;
    return seen == 0 ? id : id + "-" + std::to_string(seen);
  }

 private:
  std::string Picture(const Span& span) {
    // The data URI below names the type image/png whatever the bytes are, so other file endings
    // are refused before loading.
    if (!span.target.ends_with(".png")) throw std::runtime_error("only PNG pictures can be embedded: " + span.target);
    return "<img src=\"data:image/png;base64," + Base64(load_(span.target)) + "\" alt=\"" + Escaped(span.text) + "\" />";
  }

  // A reference, so the function given to the constructor has to outlive the writer.
  const std::function<std::string(std::string_view)>& load_;
  std::map<std::string, int> ids_;
};

// A list item's mark: "- " or "N. ", its length (0: none).
std::size_t ItemMark(std::string_view text, bool* numbered) {
  if (text.starts_with("- ")) {
    *numbered = false;
    return 2;
  }
  // For "12. Text" digits is 2 and the mark is 4 long. A text without leading digits gives 0, one
  // of digits alone gives npos; both are no item.
  const std::size_t digits = text.find_first_not_of("0123456789");
  if (digits > 0 && digits != std::string_view::npos && text.substr(digits).starts_with(". ")) {
    *numbered = true;
    return digits + 2;
  }
  return 0;
}

constexpr std::string_view kStyle =
    "body { font-family: \"Segoe UI\", Tahoma, sans-serif; font-size: 15px; line-height: 1.45; max-width: 58em;"
    " margin: 1em auto; padding: 0 1em; color: #1f2328; }\n"
    "code, pre { font-family: Consolas, \"Courier New\", monospace; font-size: 13px; }\n"
    "code { background: #eff1f3; padding: 0 0.2em; border-radius: 3px; }\n"
    "pre { background: #f4f6f8; padding: 0.6em 0.8em; overflow-x: auto; border-radius: 4px; }\n"
    "pre code { background: none; padding: 0; }\n"
    "table { border-collapse: collapse; margin: 0.6em 0; }\n"
    "th, td { border: 1px solid #d0d7de; padding: 0.3em 0.6em; text-align: left; vertical-align: top; }\n"
    "th { background: #f4f6f8; }\n"
    "img { max-width: 100%; vertical-align: middle; }\n"
    "h1, h2 { border-bottom: 1px solid #d0d7de; padding-bottom: 0.2em; }\n";

}  // namespace

// Sorts each line by its start, in a fixed order: comment, blank, fence, heading, table, item,
// line of an item, plain text. Whatever starts a new block first ends the text held in
// `paragraph`, so the body gets its blocks in source order.
std::string HtmlPage(std::string_view markdown, const std::function<std::string(std::string_view path)>& load) {
  const std::vector<std::string_view> lines = Lines(markdown);
  HtmlWriter html(load);
  std::string body, title;
  std::string paragraph;  // the text lines of the paragraph or list item being read
  struct List {
    bool numbered;
    std::size_t indent;
  };
  std::vector<List> lists;  // the lists open, outermost first; each has an item open
  bool itemHasBlock = false;  // the open item holds more than its first text
  const auto flush = [&] {
    if (paragraph.empty()) return;
    const bool bare = !lists.empty() && !itemHasBlock;  // an item's first text stands bare
    body += bare ? html.Inline(paragraph) : "<p>" + html.Inline(paragraph) + "</p>\n";
    paragraph.clear();
  };
  // Ends the lists past the first count, with the text of their items; then ends the text read.
  const auto endBlocksPast = [&](std::size_t count) {
    // The held text belongs to the innermost item and has to be written before that item's
    // "</li>". When no list closes it stays held, so that a following line can still join it.
    if (lists.size() > count) flush();
    while (lists.size() > count) {
      body += std::string("</li>\n") + (lists.back().numbered ? "</ol>\n" : "</ul>\n");
      lists.pop_back();
      itemHasBlock = true;  // an outer item now holds a list
    }
  };
  // Ends the held text in any case, unlike endBlocksPast: for lines that start a block of their
  // own.
  const auto closeListsTo = [&](std::size_t count) {
    endBlocksPast(count);
    flush();
  };
  // The lists an indented line belongs to: those it is indented inside.
  const auto listsHolding = [&](std::size_t indent) {
    std::size_t count = 0;
    while (count < lists.size() && lists[count].indent < indent) ++count;
    return count;
  };
  // The first line counts as following a blank one, so it starts a paragraph.
  bool afterBlank = true;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i];
    const std::size_t indent = IndentOf(line);
    const std::string_view text = line.substr(indent);
    // A comment neither ends the paragraph nor counts as a blank line: text before and after it
    // runs on.
    if (text.starts_with("<!--")) {
      while (i < lines.size() && lines[i].find("-->") == std::string_view::npos) ++i;
      continue;
    }
    if (text.empty()) {
      // The lists stay open over a blank line; the next line's indentation decides whether they go
      // on.
      flush();
      afterBlank = true;
      continue;
    }
    const bool wasBlank = afterBlank;
    afterBlank = false;
    if (IsFence(text)) {
      // A fence at the margin ends every list, an indented one stays in the item it is indented
      // inside.
      closeListsTo(indent > 0 ? listsHolding(indent) : 0);
      if (!lists.empty()) itemHasBlock = true;
      body += "<pre><code>";
      // Stops on the closing fence, which the outer loop then steps over; without one, the rest of
      // the text is the example.
      while (++i < lines.size() && !IsFence(lines[i])) {
        // Takes off no more than the fence's own indentation: under a fence at 2, a line at 4
        // keeps two spaces.
        const std::string_view code = lines[i].substr(std::min(indent, IndentOf(lines[i])));
        body += Escaped(code) + "\n";
      }
      body += "</code></pre>\n";
      afterBlank = true;
      continue;
    }
    if (const int level = indent == 0 ? HeadingLevel(text) : 0) {
      closeListsTo(0);
      const std::string_view heading = text.substr(static_cast<std::size_t>(level) + 1);
      // The title element holds text only, so the markup is removed rather than rendered.
      if (level == 1 && title.empty()) title = Escaped(PlainLine(heading));
      const std::string h = "h" + std::to_string(level);
      body += "<" + h + " id=\"" + Escaped(html.IdOf(heading)) + "\">" + html.Inline(heading) + "</" + h + ">\n";
      continue;
    }
    if (text.starts_with("|")) {
      closeListsTo(0);
      std::vector<std::string_view> rows;
      for (; i < lines.size() && lines[i].substr(IndentOf(lines[i])).starts_with("|"); ++i) rows.push_back(lines[i]);
      // The loop above stopped on the first line after the table; stepping back lets the outer
      // loop's ++i land on it.
      --i;
      const auto row = [&](std::string_view cells, std::string_view cell) {
        std::string out = "<tr>";
        for (const std::string& content : TableCells(cells)) out += "<" + std::string(cell) + ">" + html.Inline(content) + "</" + std::string(cell) + ">";
        return out + "</tr>\n";
      };
      body += "<table>\n<thead>\n" + row(rows[0], "th") + "</thead>\n";
      // The header is row 0 and a rule below it is not shown, so the data starts at row 2, or at
      // row 1 without a rule.
      std::size_t r = rows.size() > 1 && IsTableRule(rows[1]) ? 2 : 1;
      if (r < rows.size()) {
        body += "<tbody>\n";
        for (; r < rows.size(); ++r) body += row(rows[r], "td");
        body += "</tbody>\n";
      }
      body += "</table>\n";
      continue;
    }
    bool numbered = false;
    if (const std::size_t mark = ItemMark(text, &numbered)) {
      // An item: of the list open at its indentation, or of a new one inside the open item.
      const std::size_t holding = listsHolding(indent);
      // Keeps the lists around the item, and also the one at its own indentation. With lists at 0
      // and 2, an item at 2 keeps both and becomes the next item of the second; an item at 0
      // closes the inner list; an item at 4 keeps both and opens a third.
      closeListsTo(holding + (holding < lists.size() && lists[holding].indent == indent ? 1 : 0));
      if (holding < lists.size()) {
        body += "</li>\n<li>";
      } else {
        if (!lists.empty()) itemHasBlock = true;
        body += numbered ? "<ol>\n<li>" : "<ul>\n<li>";
        lists.push_back({numbered, indent});
      }
      // Reset only after closeListsTo has written the previous item's text, which depends on the
      // old value.
      itemHasBlock = false;
      paragraph = std::string(text.substr(mark));
      continue;
    }
    if (indent > 0 && !lists.empty()) {
      // A line of an item: it goes on with the item's text, or after a blank line starts a
      // paragraph of its own in the item.
      endBlocksPast(std::max<std::size_t>(1, listsHolding(indent)));
      if (wasBlank) {
        flush();
        // From here on the item's texts are wrapped in "<p>"; its first text was already written
        // bare at the blank line.
        itemHasBlock = true;
      }
      paragraph += (paragraph.empty() ? "" : "\n") + std::string(text);
      continue;
    }
    // Text at the margin ends the lists even without a blank line before it; outside lists it
    // joins the paragraph above.
    if (wasBlank || !lists.empty()) {
      closeListsTo(0);
      flush();
    }
    paragraph += (paragraph.empty() ? "" : "\n") + std::string(text);
  }
  // The text may end inside a list or a paragraph, which still has to be written and closed.
  closeListsTo(0);
  flush();
  return "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\" />\n"
         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\" />\n<title>" +
         title + "</title>\n<style>\n" + std::string(kStyle) + "</style>\n</head>\n<body>\n" + body + "</body>\n</html>\n";
}

}  // namespace docgen
