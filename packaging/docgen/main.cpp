// benchkit_docgen: builds the kit's documentation files from their text sources at build time.
//   benchkit_docgen man SOURCE COMMON_FOLDER VERSION DATE OUTPUT
//       a manual page; "@include NAME" lines take COMMON_FOLDER/NAME.md
//   benchkit_docgen text SOURCE COMMON_FOLDER OUTPUT
//       the same page as plain text with CR LF line ends, for the Windows release
//   benchkit_docgen help OUTPUT NAME=FILE...
//       a C++ header with each FILE as plain text in a constant NAME (the texts --help shares)
//   benchkit_docgen changelog CHANGELOG PACKAGE MAINTAINER OUTPUT
//       the Debian changelog of the released versions
//   benchkit_docgen metainfo TEMPLATE SOURCE OUTPUT
//       TEMPLATE with %DESCRIPTION% replaced by the first paragraph of SOURCE's DESCRIPTION
//   benchkit_docgen readme README PROJECT_FOLDER
//       rewrites README's generated parts from the sources they name (readme.h), in place
//   benchkit_docgen guide README PROJECT_FOLDER OUTPUT
//       the Windows release's guide: README with its parts made anew, Windows first, as one
//       HTML page with its pictures (paths in PROJECT_FOLDER) embedded (windows_guide.h)
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "changelog.h"
#include "markup.h"
#include "readme.h"
#include "windows_guide.h"

namespace {

std::string Read(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

void Write(const std::filesystem::path& path, const std::string& text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

std::string XmlEscaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      default: out += c;
    }
  }
  return out;
}

int Run(const std::vector<std::string>& args) {
  const std::string mode = args.empty() ? "" : args[0];
  const auto pageSource = [&] {
    const std::filesystem::path common = args[2];
    return docgen::ExpandIncludes(Read(args[1]), [&](std::string_view name) { return Read(common / (std::string(name) + ".md")); });
  };
  if (mode == "man" && args.size() == 6) {
    Write(args[5], docgen::ManPage(pageSource(), {args[3], args[4]}));
    return 0;
  }
  if (mode == "text" && args.size() == 4) {
    std::string text;
    for (const char c : docgen::PlainText(pageSource())) text += c == '\n' ? "\r\n" : std::string(1, c);
    Write(args[3], text);
    return 0;
  }
  if (mode == "help" && args.size() >= 3) {
    std::string header = "#pragma once\n// Made by benchkit_docgen from docs/man/common: edit the texts there.\n";
    for (std::size_t i = 2; i < args.size(); ++i) {
      const std::size_t equals = args[i].find('=');
      if (equals == std::string::npos) throw std::runtime_error("help takes NAME=FILE, not " + args[i]);
      header += "inline constexpr char " + args[i].substr(0, equals) + "[] = R\"text(" +
                docgen::PlainText(Read(args[i].substr(equals + 1))) + ")text\";\n";
    }
    Write(args[1], header);
    return 0;
  }
  if (mode == "changelog" && args.size() == 5) {
    Write(args[4], docgen::DebianChangelog(Read(args[1]), args[2], args[3]));
    return 0;
  }
  if (mode == "metainfo" && args.size() == 4) {
    std::string text = Read(args[1]);
    const std::string description = docgen::FirstParagraph(Read(args[2]), "DESCRIPTION");
    const std::size_t at = text.find("%DESCRIPTION%");
    if (description.empty() || at == std::string::npos) throw std::runtime_error("no description for " + args[3]);
    text.replace(at, 13, XmlEscaped(description));
    Write(args[3], text);
    return 0;
  }
  if (mode == "readme" && args.size() == 3) {
    const std::filesystem::path project = args[2];
    const std::string readme = Read(args[1]);
    const std::string updated = docgen::UpdateReadme(readme, [&](std::string_view path) { return Read(project / path); });
    if (updated != readme) Write(args[1], updated);
    return 0;
  }
  if (mode == "guide" && args.size() == 4) {
    const std::filesystem::path project = args[2];
    const auto load = [&](std::string_view path) { return Read(project / path); };
    Write(args[3], docgen::HtmlPage(docgen::WindowsFirst(docgen::UpdateReadme(Read(args[1]), load)), load));
    return 0;
  }
  std::fputs("usage: benchkit_docgen man|text|help|changelog|metainfo|readme|guide ... (see main.cpp)\n", stderr);
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "benchkit_docgen: %s\n", error.what());
    return 1;
  }
}
