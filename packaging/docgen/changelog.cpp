/*
 * Turns the released sections of a Markdown changelog into Debian changelog entries. Inline markup
 * is removed first; then one pass over the lines lets a "## " heading open a release or switch
 * gathering off, and the lines below it add items to the last release opened. The entries are
 * written only after the whole text is read, in the order of the headings, with the items wrapped
 * and a signature line closing each entry.
 */
#include "changelog.h"

#include <array>
#include <charconv>
#include <chrono>
#include <optional>
#include <stdexcept>
#include <vector>

#include "lines.h"
#include "markup.h"

namespace docgen {

namespace {

struct Release {
  std::string version;
  std::chrono::year_month_day date;
  std::vector<std::string> items;
};

std::optional<int> Number(std::string_view digits) {
  int value = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
  return value;
}

// "1.0.0 (2026-12-16)"; anything else names no release.
std::optional<Release> ReleaseHeading(std::string_view heading) {
  const std::size_t open = heading.find(" (");
  // The 13 characters from open on are " (", ten for the date and ")": in "1.0.0 (2026-12-16)"
  // open is 5 and the size 18. The exact length also keeps the reads of date[4] and date[7] in
  // range.
  if (open == std::string_view::npos || !heading.ends_with(")") || heading.size() != open + 13) return std::nullopt;
  const std::string_view date = heading.substr(open + 2, 10);
  if (date[4] != '-' || date[7] != '-') return std::nullopt;
  const auto year = Number(date.substr(0, 4));
  const auto month = Number(date.substr(5, 2));
  const auto day = Number(date.substr(8, 2));
  if (!year || !month || !day) return std::nullopt;
  const std::chrono::year_month_day ymd{std::chrono::year(*year), std::chrono::month(static_cast<unsigned>(*month)),
                                        std::chrono::day(static_cast<unsigned>(*day))};
  // A wrong shape quietly leaves the section out, but a well-formed date such as 2026-02-30 stops
  // the run.
  if (!ymd.ok()) throw std::runtime_error("CHANGELOG.md: " + std::string(date) + " is not a day");
  return Release{std::string(heading.substr(0, open)), ymd, {}};
}

// "Wed, 16 Dec 2026 12:00:00 +0000", the form Debian changelogs sign with.
std::string SignatureDate(const std::chrono::year_month_day& date) {
  static constexpr std::array<const char*, 7> kDays{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static constexpr std::array<const char*, 12> kMonths{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                       "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const std::chrono::weekday weekday{std::chrono::sys_days(date)};
  const unsigned day = static_cast<unsigned>(date.day());
  return std::string(kDays[weekday.c_encoding()]) + ", " + (day < 10 ? "0" : "") + std::to_string(day) + " " +
         kMonths[static_cast<unsigned>(date.month()) - 1] + " " + std::to_string(static_cast<int>(date.year())) +
         " 12:00:00 +0000";
}

// "  * " and then the words, wrapped so that no line passes 78 characters.
std::string WrappedItem(std::string_view text) {
  std::string out = "  *";
  std::size_t lineLength = out.size();
  std::size_t start = 0;
  while (start < text.size()) {
    const std::size_t end = std::min(text.find(' ', start), text.size());
    const std::string_view word = text.substr(start, end - start);
    start = end + 1;
    if (word.empty()) continue;
    // The first test keeps an overlong word on the current line when no other word precedes it
    // there. At length 70 a word of 7 still fits (78), one of 8 starts a new line.
    if (lineLength > 3 && lineLength + 1 + word.size() > 78) {
      out += "\n   ";
      lineLength = 3;
    }
    out += " ";
    out += word;
    lineLength += 1 + word.size();
  }
  return out + "\n";
}

}  // namespace

std::string DebianChangelog(std::string_view markdown, std::string_view package, std::string_view maintainer) {
  std::vector<Release> releases;
  bool inRelease = false;
  bool itemGoesOn = false;
  // Lines gives views into this string, so it has to outlive the loop.
  const std::string plain = PlainText(markdown);
  for (const std::string_view line : Lines(plain)) {
    if (line.starts_with("## ")) {
      auto release = ReleaseHeading(line.substr(3));
      inRelease = release.has_value();
      if (release) releases.push_back(std::move(*release));
      itemGoesOn = false;
      continue;
    }
    const std::size_t first = line.find_first_not_of(' ');
    // Past this test releases is not empty, since inRelease turns true only together with a push.
    if (!inRelease || line.starts_with("#") || first == std::string_view::npos) {
      itemGoesOn = false;
      continue;
    }
    const std::string_view text = line.substr(first);
    // An indented "- " line becomes an item of its own, as does text with no mark after a blank
    // line or heading; other lines join the item before them.
    if (text.starts_with("- ") || !itemGoesOn) {
      releases.back().items.emplace_back(text.starts_with("- ") ? text.substr(2) : text);
    } else {
      releases.back().items.back() += " " + std::string(text);
    }
    itemGoesOn = true;
  }
  if (releases.empty()) throw std::runtime_error("CHANGELOG.md names no released version (\"## 1.0.0 (2026-12-16)\")");

  std::string out;
  for (const Release& release : releases) {
    if (!out.empty()) out += "\n";
    out += std::string(package) + " (" + release.version + ") unstable; urgency=medium\n\n";
    for (const std::string& item : release.items) out += WrappedItem(item);
    out += "\n -- " + std::string(maintainer) + "  " + SignatureDate(release.date) + "\n";
  }
  return out;
}

}  // namespace docgen
