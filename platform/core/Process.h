#pragma once
// Starting another program: on a list of arguments, without a shell, in a working folder,
// without waiting for it. And the user's plain-text editor.

#include <functional>
#include <string>
#include <vector>

namespace vcl {

// Stands in for StartProgram when set (tests, scripted runs): gets the program, the
// arguments and the working folder exactly as StartProgram would hand them over, and
// returns what StartProgram returns; it may set Error to the failure text.
using TStartProgramHook =
    std::function<bool(const std::string& Program, const std::vector<std::string>& Arguments,
                       const std::string& Folder, std::string& Error)>;

// Installs Hook (an empty function removes it) and returns the hook it replaces.
TStartProgramHook SetStartProgramHook(TStartProgramHook Hook);

// Starts Program with Arguments, each handed over as one argument of any length (no
// shell reads them: blanks, quotes, ';', '$' and '(' mean nothing), in the working
// folder Folder (empty: the current one). A Program without '/' is looked up in PATH.
// Returns once the program runs, or has failed to start, and never waits for it to end;
// the program is detached from the caller and no exited child is left unreaped. Returns
// false with a text in Error (when given) when the folder is missing, the program is not
// found or not executable, or it could not be started. With WatchMilliseconds above 0 it
// also watches the program for that long (and returns no earlier than when it ends or
// the time is up): a program that ends in that moment with an exit status other than 0,
// or by a signal, counts as failed to start (a launcher that found nothing to run).
bool StartProgram(const std::string& Program, const std::vector<std::string>& Arguments,
                  const std::string& Folder = std::string(), std::string* Error = nullptr,
                  int WatchMilliseconds = 0);

// Path as an absolute path: a relative one is joined to the current folder, so that it
// can stand as an argument that no program takes for an option ("-x.csv" becomes
// "/home/ann/-x.csv"). Nothing else is changed; an empty path stays empty.
std::string AbsolutePath(const std::string& Path);

// The words of a command line, split without a shell: blanks (spaces and tabs) separate
// words; a part in single or double quotes keeps its blanks and loses its quotes
// ("'/opt/My Editor/edit' -n" gives "/opt/My Editor/edit" and "-n"); an unclosed quote
// runs to the end. Nothing else is special: no variables, wildcards or escapes.
std::vector<std::string> SplitCommandWords(const std::string& CommandLine);

// A program and the arguments that come before the file it is started on.
struct TTextEditorCommand {
  std::string Program;
  std::vector<std::string> Arguments;
};

// The user's own plain-text editor: the words of the environment variable
// ORVIK_TEXT_EDITOR (split by SplitCommandWords) when it holds any, otherwise the
// desktop's opener ("xdg-open"), which OpenInTextEditor uses only when the desktop names
// no handler for plain text (PlainTextHandler).
TTextEditorCommand TextEditorCommand();

// The desktop's handler for plain text, as the desktop's association lists name it: the
// default application for "text/plain" (mimeapps.list in XDG_CONFIG_HOME, XDG_CONFIG_DIRS,
// then the applications folders of XDG_DATA_HOME and XDG_DATA_DIRS), then any that says
// it opens the type (mimeinfo.cache). Command is its desktop entry's Exec line for the one
// file FileName (a program in a terminal gets x-terminal-emulator). False when no entry
// that can be started names the type; an entry whose program is missing is passed over.
bool PlainTextHandler(const std::string& FileName, std::vector<std::string>& Command);

// How long OpenInTextEditor watches the editor it started for a failure (half a second:
// a launcher that finds no program gives up well within it).
constexpr int TextEditorWatchMilliseconds = 500;

// Starts a plain-text editor on FileName, made absolute, in the file's folder: the
// program of ORVIK_TEXT_EDITOR with the file as its last argument, else the desktop's
// handler for plain text, else xdg-open on the file. Returns what StartProgram returns,
// watching the editor for TextEditorWatchMilliseconds.
bool OpenInTextEditor(const std::string& FileName, std::string* Error = nullptr);

}  // namespace vcl
