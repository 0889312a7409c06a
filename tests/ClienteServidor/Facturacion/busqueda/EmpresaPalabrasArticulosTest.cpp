// The articles' search by name with the bound from the names' words: on a small company, every
// page of every text is the page of the statement paged without the bound (and the statement read
// in one go): words inside longer words, case and accents, texts of several words, codes and bar
// codes holding the text, repeated and hidden names, renamed and deleted articles.
#include <gtest/gtest.h>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/negocio/maestros/CotaPalabras.h"
#include "IBObjetos/core/TIBDataGet.h"
#include "IBObjetos/core/TPaginador2011.h"
#include "tests/ClienteServidor/Facturacion/busqueda/BusquedasContabilidadPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

using negocio::CotaPaginador;
using negocio::CotaPalabrasArticulos;
using negocio::CotaParaSentencia;
using pruebas::Construye;
using pruebas::Entrada;
using pruebas::Lee;

const QString kArticulos = QStringLiteral("XArticulos");

// Every page's rows (code and name), through the pager with or without the words' bound; and how
// many times the bound was asked and found.
struct Lectura {
    QStringList filas;
    int cotas = 0;   // upper bounds given
    int desdes = 0;  // lower bounds given
};

Lectura Pagina(fb::Attachment& db, const SentenciaSQL& s, int registros, bool conCota) {
    fb::Transaction tr(&db);
    TIBDataGet ds;
    ds.setDatabase(&db);
    ds.setTransaction(&tr);
    fb::TransactionGuard lectura(tr);
    TPaginador2011 paginador;
    paginador.Registros = registros;
    paginador.setDataSet(&ds);
    AsignaSentencia(ds, s);
    Lectura l;
    if (conCota) {
        const CotaPaginador cota = CotaParaSentencia(db, s, registros);
        EXPECT_TRUE(static_cast<bool>(cota));
        paginador.Cota = [&l, cota](const fb::Value* desde) {
            const TPaginador::CotaSondeo c = cota(desde);
            if (!c.hasta.isNull()) ++l.cotas;
            if (!c.desde.isNull()) ++l.desdes;
            return c;
        };
    }
    paginador.AbrePagina();
    for (int paginas = 0; ds.active() && paginas < 100; ++paginas) {
        QStringList pagina;
        for (ds.first(); !ds.eof(); ds.next())
            pagina << ds.fieldByName(QStringLiteral("CodigoArticulos")).asString().trimmed() + QLatin1Char(':') +
                          ds.fieldByName(QStringLiteral("Denominacion")).asString().trimmed();
        l.filas << pagina.join(QLatin1Char(',')) << QStringLiteral("|");
        const QString inicio = paginador.InicioPagina().asString();
        paginador.PaginaSiguiente();
        if (paginador.InicioPagina().asString() == inicio) break;
    }
    return l;
}

class EmpresaPalabrasArticulosTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        const char* articulos[] = {
            // Codigo, Denominacion, Barras, Visible
            "'P01', 'TORNILLO GALVANIZADO 6 MM', null, 'Si'",
            "'P02', 'tornillo  galvanizado 8 mm', null, 'Si'",
            "'P03', 'DESTORNILLADOR PLANO', null, 'Si'",
            "'P04', 'ARANDELA GALVANIZADA', null, 'Si'",
            "'P05', 'TORNÍLLO DE LATÓN', null, 'Si'",
            "'P06', 'BROCA GALVANIZADO', null, 'Si'",
            "'P07', 'BROCA GALVANIZADO', null, 'Si'",
            "'P08', 'TORNILLO OCULTO', null, 'No'",
            "'P09', 'CLAVO ACERO', '84TORNILLO', 'Si'",
            "'TORNILLO1', 'ZAPATA', null, 'Si'",
            "'P11', 'ABRAZADERA TORNILLOS', null, 'Si'",
            "'P12', 'TACO NYLON', null, 'Si'",
            "'P13', 'TORNILLO', null, 'Si'",
            "'P14', 'MARTILLO', null, 'Si'",
            "'P15', 'TORNILLO GALVANIZADO 6 MM', null, 'Si'",
            "'P16', 'TUERCA GALVANIZADO', null, 'Si'",
            "'P17', 'ESCUADRA', null, 'Si'",
        };
        for (const char* a : articulos)
            empresa.ejecuta(QStringLiteral("insert into Articulos (CodigoArticulos, Denominacion, Barras, Visible, "
                                           "Obsoleto, Familia, Producto, Tarifa1, Dto1, Iva, Periodo) values "
                                           "(%1, 'No', 'VARIOS', 'Si', 1, 0, 21, '%2')")
                                .arg(QString::fromUtf8(a), TAp().Periodo));
        // The triggers follow a rename, a change of code and a deletion.
        empresa.ejecuta("update Articulos set Denominacion = 'TORNILLO ALLEN GALVANIZADO' where CodigoArticulos = 'P12'");
        empresa.ejecuta("update Articulos set CodigoArticulos = 'P18' where CodigoArticulos = 'P14'");
        empresa.ejecuta("update Articulos set Denominacion = 'MARTILLO TORNILLO' where CodigoArticulos = 'P18'");
        empresa.ejecuta("delete from Articulos where CodigoArticulos = 'P17'");
    }
};

}  // namespace

TEST_F(EmpresaPalabrasArticulosTest, CadaPaginaEsLaDeLaSentenciaSinCota) {
    const struct {
        const char* texto;
        bool acota;  // the words give a bound for the first page (two names a page)
    } casos[] = {
        {"TORNILLO", true},       {"tornillo", true},  {"Tornillo", true},     {"ORNILL", true},
        {"GALVANIZADO", true},    {"galvaniz", true},  {"GALVANIZADA", false},  {"tornillo galv", false}, {"a galvanizado", true},
        {"TORNILLO  GALVANIZADO", false}, {"LATON", false}, {"TORNIYO", false},  {"84TORN", false},
        {"ZAPATA", false},        {"MARTILLO TORNILLO", false}, {"O", true},
    };
    for (const auto& c : casos) {
        const QString texto = QString::fromUtf8(c.texto);
        const SentenciaSQL s = Construye(kArticulos, Entrada(0, QStringLiteral("Denominación"), texto, 2));
        ASSERT_FALSE(s.Lineas.isEmpty());
        const QStringList todo = Lee(empresa.db(), s, QStringLiteral("CodigoArticulos"));
        for (const int registros : {1, 2, 3}) {
            SCOPED_TRACE(std::string("[") + c.texto + "] de " + std::to_string(registros));
            const Lectura sin = Pagina(empresa.db(), s, registros, false);
            const Lectura con = Pagina(empresa.db(), s, registros, true);
            EXPECT_EQ(con.filas, sin.filas);
            QStringList codigos;
            for (const QString& p : sin.filas)
                for (const QString& f : p.split(QLatin1Char(','), Qt::SkipEmptyParts))
                    if (f != QLatin1String("|")) codigos << f.section(QLatin1Char(':'), 0, 0);
            // Rows of one name may come in any order in either read.
            QStringList enUnaVez = todo;
            codigos.sort();
            enUnaVez.sort();
            EXPECT_EQ(codigos, enUnaVez);
            if (registros == 2) {
                EXPECT_EQ(con.cotas > 0, c.acota);
            }
            // From the start, below the first name only when no code may hold the text.
            if (texto == QLatin1String("GALVANIZADO")) {
                EXPECT_EQ(con.desdes, 1);
            }
            if (texto == QLatin1String("TORNILLO")) {
                EXPECT_EQ(con.desdes, 0);
            }
        }
    }
}

TEST_F(EmpresaPalabrasArticulosTest, LaCotaEsElNombreDeLaPaginaQueDanLasPalabras) {
    // "tornillo" lies in the words TORNILLO, TORNÍLLO and TORNILLOS: their names in order, two
    // pages of three read (a hidden article's name among them must not cut the page short).
    const CotaPaginador cota = CotaPalabrasArticulos(empresa.db(), QStringLiteral("tornillo"), 3);
    EXPECT_EQ(cota(nullptr).hasta.asString().trimmed(), QStringLiteral("TORNILLO OCULTO"));
    const fb::Value desde(QStringLiteral("MARTILLO TORNILLO"));
    EXPECT_EQ(cota(&desde).hasta.asString().trimmed(), QStringLiteral("tornillo  galvanizado 8 mm"));
    // Fewer names than a page, or no word holding the text: no bound.
    EXPECT_TRUE(CotaPalabrasArticulos(empresa.db(), QStringLiteral("DESTORNILLADOR"), 2)(nullptr).hasta.isNull());
    EXPECT_TRUE(CotaPalabrasArticulos(empresa.db(), QStringLiteral("TORNIYO"), 1)(nullptr).hasta.isNull());

    // The lower bound: the first name, when no code can hold the text (every pair of TORNILLO is
    // in the code TORNILLO1; "GA" and "AL" are in no code).
    const struct {
        const char* texto;
        bool soloNombres;
        const char* desde;  // null: none
    } bajas[] = {
        {"TORNILLO", true, nullptr},            // the code TORNILLO1 may hold it
        {"galvanizado", true, "BROCA GALVANIZADO"},
        {"galvanizado", false, nullptr},         // other alternatives in the statement
        {"ALLEN", true, "TORNILLO ALLEN GALVANIZADO"},
    };
    for (const auto& b : bajas) {
        SCOPED_TRACE(b.texto);
        const TPaginador::CotaSondeo c =
            CotaPalabrasArticulos(empresa.db(), QString::fromUtf8(b.texto), 1, b.soloNombres)(nullptr);
        if (b.desde) {
            EXPECT_EQ(c.desde.asString().trimmed(), QString::fromUtf8(b.desde));
        } else {
            EXPECT_TRUE(c.desde.isNull());
        }
        EXPECT_TRUE(CotaPalabrasArticulos(empresa.db(), QString::fromUtf8(b.texto), 1, b.soloNombres)(&c.hasta)
                        .desde.isNull());
    }
    // Not the article search by name: no bound at all.
    EXPECT_FALSE(static_cast<bool>(CotaParaSentencia(empresa.db(),
                                   Construye(kArticulos, Entrada(1, QStringLiteral("Código"), QStringLiteral("P0"), 2)), 2)));
    EXPECT_FALSE(static_cast<bool>(CotaParaSentencia(empresa.db(),
                                   Construye(kArticulos, Entrada(0, QStringLiteral("Denominación"), QString(), 2)), 2)));
}
