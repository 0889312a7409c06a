// Which files count as programs, and the bare name a stored or typed path is reduced to.
#include <gtest/gtest.h>

#include "IBObjetos/core/FicherosEjecutables.h"

TEST(FicherosEjecutables, ProgramasYScriptsPorTipo) {
    // Judged by the last extension only, in any case and whatever separators come before it:
    // "informe.exe.pdf" ends in .pdf and is no program.
    for (const char* f : {"setup.EXE", "a.bat", "x/y/run.sh", "C:\\tmp\\virus.vbs", "app.AppImage", "k.jar"})
        EXPECT_TRUE(core::EsEjecutable(QLatin1String(f))) << f;
    for (const char* f : {"plano.pdf", "foto.jpg", "hoja.xls", "sin_tipo", "informe.exe.pdf"})
        EXPECT_FALSE(core::EsEjecutable(QLatin1String(f))) << f;
}

TEST(FicherosEjecutables, NombreBaseSinCarpetas) {
    const struct {
        const char* entrada;
        const char* nombre;
    } casos[] = {{"plano.pdf", "plano.pdf"},
                 {"../../etc/passwd", "passwd"},
                 {"C:\\Datos\\TC1.jpg", "TC1.jpg"},
                 {"/tmp/x/..", ""},
                 {"dir/", ""}};
    for (const auto& c : casos) EXPECT_EQ(core::NombreBase(QLatin1String(c.entrada)), QLatin1String(c.nombre)) << c.entrada;
}
