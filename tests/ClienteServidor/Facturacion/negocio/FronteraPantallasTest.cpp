// The screens ask the business layer: they hold no SQL, open no statement or transaction, commit
// nothing and write no data-module dataset. One row per forbidden sign: what it looks like, its
// allow-list (frontera/<name>.txt beside this test: the files of the old screen folders that still
// show it) and the counts kept here. A list is exact (a file leaves it when it no longer shows the
// sign) and may only shrink: the counts below may only go down, so adding a line to a list fails.
// The folders of the screens still to come start and stay off every list.
// tools/frontera-pantallas prints the lists as they stand.
#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <QTextStream>
#include <map>
#include <set>
#include "tests/support/RutasPrueba.h"

namespace {

const QString kFuentes = pruebas::Fuentes();
const QString kFacturacion = kFuentes + QStringLiteral("ClienteServidor/Facturacion/");
const QString kListas = kFuentes + QStringLiteral("tests/ClienteServidor/Facturacion/negocio/frontera/");

// The screen folders that were there when the lists were drawn up.
const char* const kConLista[] = {"masters", "sales",      "orders",   "prices",  "tables",
                                 "shell",   "utilidades", "busqueda", "designs", "catalogo"};
// The screen folders that start and stay off every list.
const char* const kSinLista[] = {"purchases",  "stock",    "pos",         "treasury",   "accounting",
                                 "tax",        "listings", "laboratory",  "prosthesis", "production",
                                 "aggregates", "exchange", "maintenance", "statistics"};
// The folders that hold no SQL text and include no statement or transaction header at all.
const char* const kLimpias[] = {"sales", "orders"};

enum class Modo { Linea, Literal };

struct Signo {
    const char* nombre;  // the list's file name, without .txt
    Modo modo;           // matched on the whole line, or inside its string literals only
    const char* patron;
    int maxFicheros;     // files allowed on the list: may only go down
    int maxApariciones;  // lines showing the sign over all the listed files: may only go down
    bool limpiaEnSalesYOrders;
};

// clang-format off
const Signo kSignos[] = {
    {"SQL", Modo::Literal,
     R"(\b(select|insert\s+into|update|delete\s+from|execute\s+procedure)\b)", 73, 280, true},
    {"Cabeceras", Modo::Linea,
     R"(^\s*#\s*include\s*["<](IBObjetos/db/(Statement|Transaction|TransactionGuard)\.h|.*SentenciaSQL\.h)[">])", 82, 142, true},
    {"Sentencias", Modo::Linea, R"(\b(setSql|selectSql|modifySql)\b\s*[(=])", 41, 88, false},
    {"TipoTransaccion", Modo::Linea, R"(\bTipoTransaccion\b)", 5, 8, false},
    {"Commits", Modo::Linea, R"(\b(commit|commitRetaining)\s*\()", 44, 92, false},
    // Graba() and post() take no argument on a dataset; a screen's own rules object is not one.
    {"GrabaConjuntos", Modo::Linea, R"((?<!reglas_)(?<!reglas)(\.|->)\s*(Graba|post)\s*\(\s*\))", 19, 22, false},
};
// clang-format on

// TDMFactu.h is what nearly every screen includes: it brings no statement or transaction header.
const char* const kCabeceraModulo = "datamodules/modulos/TDMFactu.h";

QStringList Literales(const QString& linea) {
    static const QRegularExpression literal(QStringLiteral(R"re("((?:[^"\\]|\\.)*)")re"));
    QStringList dentro;
    for (auto it = literal.globalMatch(linea); it.hasNext();) dentro << it.next().captured(1);
    return dentro;
}

bool Muestra(const Signo& s, const QString& linea) {
    const QRegularExpression re(QString::fromLatin1(s.patron), QRegularExpression::CaseInsensitiveOption);
    if (s.modo == Modo::Linea) {
        // A comment line names things; it does not do them.
        if (linea.trimmed().startsWith(QStringLiteral("//"))) return false;
        return re.match(linea).hasMatch();
    }
    for (const QString& l : Literales(linea))
        if (re.match(l).hasMatch()) return true;
    return false;
}

// For every file of a folder: how many of its lines show the sign (only files that show it).
std::map<QString, int> Apariciones(const Signo& s, const QString& carpeta) {
    std::map<QString, int> hallados;
    QDirIterator it(kFacturacion + carpeta, {QStringLiteral("*.cpp"), QStringLiteral("*.h")}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString fichero = it.next();
        QFile f(fichero);
        if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) {
            ADD_FAILURE() << "no se puede leer " << fichero.toStdString();
            continue;
        }
        QTextStream in(&f);
        int n = 0;
        while (!in.atEnd())
            if (Muestra(s, in.readLine())) ++n;
        if (n > 0) hallados[fichero.mid(kFacturacion.size())] = n;
    }
    return hallados;
}

std::set<QString> Lista(const Signo& s) {
    std::set<QString> lista;
    QFile f(kListas + QString::fromLatin1(s.nombre) + QStringLiteral(".txt"));
    if (!f.exists()) return lista;  // an empty list needs no file
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << s.nombre;
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linea = in.readLine().trimmed();
        if (linea.isEmpty() || linea.startsWith(u'#')) continue;
        EXPECT_TRUE(lista.insert(linea).second) << s.nombre << ": dos veces en la lista: " << linea.toStdString();
    }
    return lista;
}

bool EnCarpeta(const QString& fichero, const char* carpeta) {
    return fichero.startsWith(QString::fromLatin1(carpeta) + u'/');
}

}  // namespace

TEST(FronteraPantallas, CadaSignoSoloEnSuListaYLasListasSoloMenguan) {
    ASSERT_TRUE(QFile::exists(kFacturacion + QStringLiteral("negocio"))) << kFacturacion.toStdString();
    for (const Signo& s : kSignos) {
        SCOPED_TRACE(s.nombre);
        const std::set<QString> lista = Lista(s);
        std::map<QString, int> hallados;
        for (const char* c : kConLista) hallados.merge(Apariciones(s, QString::fromLatin1(c)));
        for (const char* c : kSinLista)
            for (const auto& [f, n] : Apariciones(s, QString::fromLatin1(c)))
                ADD_FAILURE() << f.toStdString() << " (" << n << "): las pantallas nuevas piden su trabajo a negocio/";

        int apariciones = 0;
        for (const auto& [f, n] : hallados) {
            apariciones += n;
            for (const char* c : kLimpias)
                if (s.limpiaEnSalesYOrders && EnCarpeta(f, c))
                    ADD_FAILURE() << f.toStdString() << " (" << n << "): su carpeta ya está limpia";
            if (!lista.count(f))
                ADD_FAILURE() << f.toStdString() << " (" << n << "): no está en la lista; "
                              << "su trabajo con la base de datos va a negocio/";
        }
        for (const QString& f : lista) {
            for (const char* c : kSinLista)
                if (EnCarpeta(f, c))
                    ADD_FAILURE() << f.toStdString() << ": su carpeta empieza y sigue fuera de la lista";
            if (!hallados.count(f))
                ADD_FAILURE() << f.toStdString() << ": ya no lo muestra (o no existe); sale de la lista";
        }
        EXPECT_LE(static_cast<int>(lista.size()), s.maxFicheros) << "la lista sólo puede menguar";
        EXPECT_LE(apariciones, s.maxApariciones) << "las apariciones sólo pueden bajar";
        // The figures the notes quote; when they go down, the counts above go down with them.
        RecordProperty(std::string(s.nombre) + "Ficheros", static_cast<int>(lista.size()));
        RecordProperty(std::string(s.nombre) + "Apariciones", apariciones);
        if (static_cast<int>(lista.size()) < s.maxFicheros || apariciones < s.maxApariciones)
            std::printf("%s: %d ficheros, %d apariciones (la prueba guarda %d y %d: bájelas)\n", s.nombre,
                        static_cast<int>(lista.size()), apariciones, s.maxFicheros, s.maxApariciones);
    }
}

TEST(FronteraPantallas, ElModuloPrincipalNoTraeSentenciasNiTransacciones) {
    QFile f(kFacturacion + QString::fromLatin1(kCabeceraModulo));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    const Signo& cabeceras = kSignos[1];
    QTextStream in(&f);
    while (!in.atEnd()) {
        const QString linea = in.readLine();
        EXPECT_FALSE(Muestra(cabeceras, linea)) << linea.toStdString();
    }
}

TEST(FronteraPantallas, LosSignosSeReconocen) {
    struct Caso {
        int signo;
        const char* linea;
        bool muestra;
    };
    const Caso casos[] = {
        {0, R"c(QStringLiteral("select Codigo from Clientes"),)c", true},
        {0, R"c(  QStringLiteral("  Insert  Into CabVentas( Documento )"),)c", true},
        {0, R"c(s << "execute procedure PrNuevoCliente";)c", true},
        {0, R"c(// select Codigo from Clientes)c", false},
        {0, R"c(Aviso(QStringLiteral("Seleccione un cliente"));)c", false},
        {1, R"c(#include "IBObjetos/db/TransactionGuard.h")c", true},
        {1, R"c(#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h")c", true},
        {1, R"c(#include "IBObjetos/db/DataSet.h")c", false},
        {2, R"c(s.setSql(lineas);)c", true},
        {2, R"c(ds.selectSql = {QStringLiteral("x")};)c", true},
        {3, R"c(tr.start(TipoTransaccion::Escritura);)c", true},
        {4, R"c(guard.commit();)c", true},
        {4, R"c(// nothing to commit() here)c", false},
        {5, R"c(DMFactu().FCabVentas.Graba();)c", true},
        {5, R"c(cab.post();)c", true},
        {5, R"c(switch (reglas_->Graba()) {)c", false},
        {5, R"c(reglas_->Graba(Seleccion());)c", false},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(Muestra(kSignos[c.signo], QString::fromLatin1(c.linea)), c.muestra)
            << kSignos[c.signo].nombre << ": " << c.linea;
}
