// A small stand-in for the capture program and its installer, served by the local backend so the
// whole download road can run on a machine without the real program.
//   run under any other name: installs itself as <data>/Programs/Prenolite/Prenolite and records
//   its desktop entry (handler of the prenolite: scheme, with its install folder);
//   run as "Prenolite": the capture program itself, which only says so.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

constexpr const char* kUninstallId = "prenolite-3c7e5f2a-9b14-4d6e-a8c1-7f2b9e0d4a63";

fs::path dataHome() {
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && *data != '\0') return data;
    const char* home = std::getenv("HOME");
    return fs::path(home != nullptr ? home : "/") / ".local/share";
}

int install(const fs::path& self) {
    const fs::path folder = dataHome() / "Programs/Prenolite";
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path program = folder / "Prenolite";
    fs::copy_file(self, program, fs::copy_options::overwrite_existing, error);
    if (error) return 2;
    fs::permissions(program,
                    fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                        fs::perms::others_read | fs::perms::others_exec,
                    error);
    const fs::path applications = dataHome() / "applications";
    fs::create_directories(applications, error);
    std::ofstream entry(applications / (std::string(kUninstallId) + ".desktop"));
    entry << "[Desktop Entry]\nType=Application\nName=Prenolite\n"
          << "Exec=\"" << program.string() << "\" %u\n"
          << "Path=" << folder.string() << "\n"
          << "MimeType=x-scheme-handler/prenolite;\n";
    return entry ? 0 : 3;
}

}  // namespace

int main(int, char** argv) {
    std::error_code error;
    const fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (error) return 1;
    if (fs::path(argv[0]).filename() == "Prenolite" || self.filename() == "Prenolite") {
        std::puts("Prenolite");
        return 0;
    }
    return install(self);
}
