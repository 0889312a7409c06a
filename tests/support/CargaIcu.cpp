// The database engine finds the ICU libraries by trying some two thousand names, oldest versions
// first, before it reaches the installed one. Each name not found costs the loader a map and an
// unmap of its cache, and with eight test programs at once that was most of a short test's time.
// The test programs answer at once for an ICU name that is not the installed version, through a
// path that cannot exist, so the engine still reads the loader's own error. The program itself is
// left as it is: it pays this once per start.
#include "tests/support/CargaIcu.h"

#include <dlfcn.h>
#include <link.h>

#include <cstring>
#include <mutex>
#include <string>

namespace {

using Dlopen = void* (*)(const char*, int);

// Constant-initialized only: the loader calls dlopen from other libraries' start-up code, before
// this program's own static constructors run (which would clear what was noted).
Dlopen real = nullptr;
char sufijoInstalado[32] = {};  // ".so.72" of the ICU the program already has loaded; empty if none
std::once_flag preparado;

int AnotaIcu(dl_phdr_info* info, size_t, void*) {
    const char* icu = info->dlpi_name ? std::strstr(info->dlpi_name, "/libicuuc.so.") : nullptr;
    if (!icu) return 0;
    const char* sufijo = icu + std::strlen("/libicuuc");
    if (std::strlen(sufijo) < sizeof sufijoInstalado) std::strcpy(sufijoInstalado, sufijo);
    return 1;
}

void Prepara() {
    real = reinterpret_cast<Dlopen>(dlsym(RTLD_NEXT, "dlopen"));
    dl_iterate_phdr(AnotaIcu, nullptr);
}

bool EmpiezaPor(const char* texto, const char* inicio) { return std::strncmp(texto, inicio, std::strlen(inicio)) == 0; }

}  // namespace

namespace pruebas {

void PreparaCargaIcu() { std::call_once(preparado, Prepara); }

}  // namespace pruebas

extern "C" void* dlopen(const char* fichero, int modo) {
    pruebas::PreparaCargaIcu();
    if (fichero && sufijoInstalado[0] && !std::strchr(fichero, '/') &&
        (EmpiezaPor(fichero, "libicuuc.so.") || EmpiezaPor(fichero, "libicui18n.so."))) {
        const char* sufijo = std::strstr(fichero, ".so.");
        if (std::strcmp(sufijoInstalado, sufijo) != 0) return real((std::string("/dev/null/") + fichero).c_str(), modo);
    }
    return real(fichero, modo);
}
