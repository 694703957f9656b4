#include "modControls.h"

#include <clocale>
#include <cstdio>
#include <exception>

#include "guard.h"
#include "headless.h"
#include "platform/console.h"
#include "platform/paths.h"
#include "platform/program_arguments.h"
#include "services.h"
#include "window_backend.h"

namespace shell {

namespace {

// A path given to the program, full as a drop hands one over: a bare name is the current
// folder's (the shell's, or Explorer's for a file dropped on the program).
std::string AsDropped(const std::string& path) {
  try {
    return path.empty() ? path : platform::FullPathOf(path);
  } catch (const std::exception&) {
    return path;  // the box takes it as it stands, and the job says what it finds there
  }
}

}  // namespace

int Main(int argc, char** argv, const ToolInfo& info, const FormFactory& createForm) {
  // The user's locale, as a Windows program has it (hushcut's log writes seconds with its
  // decimal separator); numbers typed into the boxes read the same in every locale.
  std::setlocale(LC_ALL, "");
  platform::UseUtf8Console();
  std::string error;
  const auto script = ParseScript(platform::ProgramArguments(argc, argv), &error);
  if (!script) {
    std::fprintf(stderr, "%s: %s\n", info.executable.c_str(), error.c_str());
    return kExitMistakeInOptions;
  }
  SetDisplayName(info.displayName);

  if (script->Headless()) {
    // No toolkit: the window's table and handlers alone, driven as a user would drive them.
    auto console = std::make_unique<ConsoleServices>();
    const ConsoleServices& shown = *console;
    SetServices(std::move(console));
    std::unique_ptr<Form> form = createForm();
    if (!Guard(form.get(), [&] { form->Load(); })) return 1;
    if (script->help) {
      std::fputs(HelpText(*form, info).c_str(), stdout);
      return 0;
    }
    return RunScript(*form, *script, info, shown);
  }

  std::unique_ptr<Backend> backend = LoadWindowBackend(argc, argv, info.executable, &error);
  if (!backend) {
    std::fprintf(stderr, "%s: cannot show the window: %s\n", info.executable.c_str(), error.c_str());
    return 1;
  }
  SetServices(MakeToolkitServices(backend->Dialogs()));
  std::unique_ptr<Form> form = createForm();
  if (!Guard(form.get(), [&] { form->Load(); })) return 1;
  form->Attach(backend->MakeWindow(*form, form->Input()));
  // A path given to the program lands where a drop anywhere on the window lands; nothing runs.
  if (!script->paths.empty()) {
    std::vector<std::string> items;
    for (const std::string& path : script->paths) items.push_back(AsDropped(path));
    form->Input().Dropped(nullptr, items);
  }
  const int exitCode = backend->Run(*form->Peer());
  form->Detach();
  SetServices(nullptr);
  return exitCode;
}

}  // namespace shell
