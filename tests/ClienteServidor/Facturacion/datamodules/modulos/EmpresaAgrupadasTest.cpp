// Invoice lines printed accumulated and the posting query on a company database: the column
// aliases of every variant accepted by the server with its callers' grouping, and the sums a
// small invoice of two delivery notes gives per article, delivery note, reference, family and
// counterpart account.
#include <gtest/gtest.h>

#include <map>

#include "ClienteServidor/Facturacion/datamodules/modulos/ConsultasImpresion.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/SentenciaSQL.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/Transaction.h"
#include "tests/ClienteServidor/Facturacion/datamodules/modulos/ConsultasPrueba.h"
#include "tests/support/BaseDatosPrueba.h"
#include "tests/support/EmpresaPrueba.h"
#include "tests/support/ModulosPrueba.h"

namespace {

// The switches these queries read, in the current data-module set (there is none before a test starts).
std::vector<TextoLimitado<2>*> Opciones() {
    // The references into the switches of the live data-module set are taken afresh on each call,
    // so the pointers belong to whichever set exists at that moment.
    auto& v = OpVentas();
    return {&v.DescuentoArticuloLV, &v.DescuentoClienteLV, &v.FechaLV,
            &v.ReferenciaCliLV,     &v.ContenedorLV,       &v.AridosCV};
}

// Collapses runs of blanks and upper-cases the text, so an expected list can be split over several
// literals; for example, "a  b" gives "A B".
std::string Lista(const char* nombres) { return QString(nombres).simplified().toUpper().toStdString(); }

using Fila = pruebas::FilaConsulta;

// The switches are set only after the base SetUp has built the data modules, and they are cleared
// before the base TearDown, because Opciones() reaches into that set. Each test starts in period
// 2026 with EdicionCompleta 0 and all six switches set to "No".
class EmpresaAgrupadasTest : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        TAp().Periodo = QStringLiteral("2026");
        TAp().EdicionCompleta = 0;
        PonOpciones(QStringLiteral("No"));
    }
    void TearDown() override {
        PonOpciones(QString());
        ConModulosEmpresa::TearDown();
    }
    static void PonOpciones(const QString& valor) {
        for (TextoLimitado<2>* o : Opciones()) *o = valor;
    }

    // Looks up the named columns in the statement's lines. The text it returns follows "group by"
    // and "Order by" in the variants below, and it is empty when none of the names is found.
    static QString Pos(const QString& nombres, const SentenciaSQL& l) {
        return TIBFunciones::PosicionesEnLista(nombres, l.Lineas);
    }

    // The column names as the server gives them, upper-cased, in order, once it has prepared it.
    std::string Alias(const SentenciaSQL& sql) { return pruebas::AliasDe(empresa.db(), sql); }
    std::vector<pruebas::FilaConsulta> Filas(const SentenciaSQL& sql) { return pruebas::FilasDe(empresa.db(), sql); }

    // The variants completed as their callers complete them for invoice A00001.
    SentenciaSQL PorArticulo() {
        // With the article discount switch on, Descuento joins the grouping. The aggregates switch
        // overrides both choices with a grouping that also holds TipoFactura.
        SentenciaSQL l = DMFactu().MontaSQLLineasAcumuladas();
        const char* grupo =
            EsSi(OpVentas().DescuentoArticuloLV) ? "Articulo, Factura, Precio, Descuento" : "Articulo, Factura, Precio";
        if (EsSi(OpVentas().AridosCV)) grupo = "Articulo,TipoFactura,Factura,Precio,Descuento";
        return l << " and Factura = 'A00001'"
                 << " group by " + Pos(grupo, l) << " Order by " + Pos("Articulo", l);
    }
    // Lines with a zero price are left out before grouping, and the having clause drops groups
    // whose summed units are zero.
    SentenciaSQL PorTicket(const char* ticket) {
        SentenciaSQL l = DMFactu().MontaSQLLineasTicket();
        // With the aggregates trade the type is a plain column too.
        const char* grupo =
            EsSi(OpVentas().AridosCV) ? "Articulo,Ticket,Precio,Descuento,TipoFactura" : "Articulo, Ticket, Precio";
        return l << QStringLiteral(" and Ticket = '%1'").arg(ticket) << " and z( L.Precio ) <> 0"
                 << " group by " + Pos(grupo, l) << " having z(sum(L.TotalUnidades)) <> 0"
                 << " Order by " + Pos("OrdenPlato", l);
    }
    SentenciaSQL PorReferenciaFecha() {
        SentenciaSQL l = DMFactu().MontaSQLLineasReferenciaFecha();
        // A candidate column is grouped only when this variant of the statement holds it, so the
        // grouping follows the switches that shaped the select list.
        QStringList grupo;
        for (const char* c :
             {"FechaLineal", "Referencia", "Contenedor", "Precinto", "Textos", "Factura", "Precio", "Descuento"})
            if (!Pos(c, l).isEmpty()) grupo << c;
        // A plain article column is grouped as well.
        if (OpVentas().ReferenciaCliLV == QLatin1String("No")) grupo << "Articulo";
        return l << " and Factura = 'A00001'"
                 << " group by " + Pos(grupo.join(", "), l);
    }
    SentenciaSQL PorReferencia() {
        SentenciaSQL l = DMFactu().MontaSQLLineasReferencia();
        const char* grupo = EsSi(OpVentas().DescuentoArticuloLV) ? "Referencia, Factura, Precio, Descuento"
                                                                 : "Referencia, Factura, Precio";
        return l << " and Factura = 'A00001'"
                 << " group by " + Pos(grupo, l) << " Order by " + Pos("Referencia", l);
    }
    SentenciaSQL PorAlbaran() {
        SentenciaSQL l = DMFactu().MontaSQLLineasAlbaran();
        return l << "     and Factura = 'A00001'"
                 << "group by " + Pos("Factura, Albaran, FechaAlb", l);
    }
    SentenciaSQL PorDenominacion() {
        SentenciaSQL l = DMFactu().MontaSQLLineasDenominacion();
        return l << "     and Factura = 'A00001'"
                 << "group by " + Pos("Factura, Denominacion", l);
    }
    // The family totals are joined by a union to the lines without a family. The invoice filter is
    // appended again after the second builder, so both halves keep to A00001.
    SentenciaSQL PorFamilia() {
        SentenciaSQL l = DMFactu().MontaSQLLineasFamilia();
        l << "     and Factura = 'A00001'"
          << "group by " + Pos("Factura, Familia", l) << "union";
        return l << DMFactu().MontaSQLLineasSinFamilia() << "     and Factura = 'A00001'";
    }
    // The period argument only fills the C.Periodo filter; the rest of the statement comes from
    // the builder unchanged.
    SentenciaSQL Contrapartida(const char* periodo = "2026") {
        SentenciaSQL l = DMFactu().MontaSQLContrapartidaVentas();
        return l << " and C.Factura = 'A00001'" << QStringLiteral(" and C.Periodo = '%1'").arg(periodo)
                 << "Group by L.ContraPartida";
    }

    // Invoice A00001 of the period from two delivery notes, with two articles of family F1, one
    // without family and a hidden line; the same invoice number in the year before.
    void Factura() {
        empresa.ejecuta(
            "insert into Cuentas( CodigoCuentas, Codigo, Denominacion ) values( '430000001', 1, 'CLIENTE' )");
        for (const char* a : {"('ART1', 'UNO', 'F1')", "('ART2', 'DOS', 'F1')", "('ART3', 'TRES', '')"})
            empresa.ejecuta(
                QStringLiteral("insert into Articulos( CodigoArticulos, Denominacion, Familia ) values %1").arg(a));
        // Each ")" is replaced, so every header also gets invoice A00001, an empty order, client
        // 430000001 with code 1 and invoice date 2026-03-05. Only document 1 carries ticket
        // T00001.
        for (const char* c : {"(1, '2026', 'B00001', '2026-03-01', 'T00001')",
                              "(2, '2026', 'B00002', '2026-03-02', '')", "(3, '2025', 'B00003', '2025-03-02', '')"})
            empresa.ejecuta(QStringLiteral("insert into CabVentas( Documento, Periodo, Albaran, FechaAlb, Ticket, "
                                           "Factura, Pedido, Cliente, Codigo, FechaFra ) values %1")
                                .arg(QString(c).replace(")", ", 'A00001', '', '430000001', 1, '2026-03-05')")));
        // Primario, Documento, Periodo, Articulo, units, price, amount, reference, account, visible
        for (const char* l : {"(1, 1, '2026', 'ART1', 2, 10, 20, 'R1', '700000001', 'Si')",
                              "(2, 2, '2026', 'ART1', 3, 10, 30, 'R1', '700000001', 'Si')",
                              "(3, 1, '2026', 'ART2', 1, 5, 5, 'R2', '700000002', 'Si')",
                              "(4, 2, '2026', 'ART3', 4, 2, 8, 'R2', '700000002', 'Si')",
                              "(5, 1, '2026', 'ART1', 100, 10, 1000, 'R1', '700000001', 'No')",
                              "(6, 3, '2025', 'ART1', 7, 10, 70, 'R1', '700000001', 'Si')"})
            empresa.ejecuta(QStringLiteral("insert into LinVentas( Primario, Documento, Periodo, Articulo, "
                                           "TotalUnidades, Precio, Importe, Referencia, ContraPartida, Visible, "
                                           "Denominacion, Fecha ) values %1")
                                .arg(QString(l).replace(")", ", 'LINEA', '0103')")));
    }
};

// The first half runs with all switches "No" and EdicionCompleta 0. The second runs with all
// switches "Si" and EdicionCompleta 1, which adds DESCUENTO and TIPOFACTURA and, per delivery
// note, the patient and doctor columns.
TEST_F(EmpresaAgrupadasTest, AliasDeCadaVarianteConYSinOpciones) {
    EXPECT_EQ(Alias(PorArticulo()), Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA ARTICULO "
                                          "DENOMINACION IDIOMA TEXTOS TIPOARTICULO TOTALUNIDADES PRECIO IMPORTE"));
    EXPECT_EQ(Alias(PorTicket("T00001")),
              Lista("CABECERADOCUMENTO TICKET LINEADOCUMENTO ALBARANCABECERA ARTICULO DENOMINACION AMPLIACION TEXTOS "
                    "TIPOARTICULO ORDENPLATO TOTALUNIDADES TOTALIVAINCLUIDO IDIOMA PRECIO IMPORTE PRECIOIVAINCLUIDO"));
    EXPECT_EQ(Alias(PorReferenciaFecha()),
              Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA ARTICULO DENOMINACION TEXTOS "
                    "TIPOARTICULO TOTALUNIDADES PRECIO IMPORTE IDIOMA"));
    EXPECT_EQ(Alias(PorReferencia()), Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA REFERENCIA "
                                            "ARTICULO DENOMINACION TEXTOS TIPOARTICULO TOTALUNIDADES PRECIO IMPORTE "
                                            "IDIOMA"));
    const char* albaran =
        "CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA FECHAALBARANCABECERA ALBARANCABECERA1 "
        "FECHAALBARANCABECERA1 ALBARANCABECERA2 FECHAALBARANCABECERA2 %1TOTALUNIDADES IMPORTE IMPORTE1 IMPORTE2";
    // With no extra columns, the %1 leaves a double blank before TOTALUNIDADES, which simplified()
    // collapses.
    EXPECT_EQ(Alias(PorAlbaran()), QString(albaran).arg("").simplified().toStdString());
    EXPECT_EQ(Alias(PorDenominacion()), Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO DENOMINACION ARTICULO TEXTOS "
                                              "TOTALUNIDADES IMPORTE PRECIO PRECIOIVAINCLUIDO TOTALIVAINCLUIDO "
                                              "IMPORTE1 IMPORTE2"));
    // Both parts of the family print name their columns alike, so that they join.
    EXPECT_EQ(Alias(PorFamilia()), Lista("CABECERADOCUMENTO FACTURA FAMILIA LINEADOCUMENTO DENOMINACION ARTICULO "
                                         "TEXTOS TOTALUNIDADES IMPORTE PRECIO PRECIOIVAINCLUIDO TOTALIVAINCLUIDO "
                                         "IMPORTE1 IMPORTE2 IDIOMA"));
    EXPECT_EQ(Alias(Contrapartida()), "IMPORTE CONTRAPARTIDA");

    PonOpciones(QStringLiteral("Si"));
    TAp().EdicionCompleta = 1;
    EXPECT_EQ(Alias(PorArticulo()),
              Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA ARTICULO DENOMINACION IDIOMA TEXTOS "
                    "TIPOARTICULO TOTALUNIDADES DESCUENTO PRECIO IMPORTE TIPOFACTURA"));
    EXPECT_EQ(Alias(PorTicket("T00001")),
              Lista("CABECERADOCUMENTO TICKET LINEADOCUMENTO ALBARANCABECERA ARTICULO DENOMINACION AMPLIACION TEXTOS "
                    "TIPOARTICULO ORDENPLATO TOTALUNIDADES TOTALIVAINCLUIDO IDIOMA DESCUENTO PRECIO IMPORTE "
                    "TIPOFACTURA PRECIOIVAINCLUIDO"));
    EXPECT_EQ(Alias(PorReferenciaFecha()),
              Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA FECHALINEAL REFERENCIA ARTICULO "
                    "CONTENEDOR PRECINTO DENOMINACION TEXTOS TIPOARTICULO TOTALUNIDADES DESCUENTO PRECIO IMPORTE "
                    "IDIOMA"));
    EXPECT_EQ(Alias(PorReferencia()), Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA REFERENCIA "
                                            "ARTICULO DENOMINACION TEXTOS TIPOARTICULO TOTALUNIDADES DESCUENTO PRECIO "
                                            "IMPORTE IDIOMA"));
    // The inserted text ends in a blank, so this line needs no simplifying.
    EXPECT_EQ(Alias(PorAlbaran()),
              QString(albaran).arg("NOMBREPACIENTELINEAS PACIENTE NOMBREDOCTORLINEAS ").toStdString());

    // A reference switch neither "Si" nor "No" leaves the per-date variant without an article;
    // without the date switch the position lookup finds no date column.
    OpVentas().ReferenciaCliLV = QStringLiteral("si");
    OpVentas().FechaLV = QStringLiteral("No");
    EXPECT_TRUE(Pos("FechaLineal", DMFactu().MontaSQLLineasReferenciaFecha()).isEmpty());
    // With the date switch at "No" and the reference switch not exactly "No", the select list
    // loses FECHALINEAL, REFERENCIA and ARTICULO.
    EXPECT_EQ(Alias(PorReferenciaFecha()),
              Lista("CABECERADOCUMENTO FACTURA LINEADOCUMENTO ALBARANCABECERA CONTENEDOR PRECINTO DENOMINACION TEXTOS "
                    "TIPOARTICULO TOTALUNIDADES DESCUENTO PRECIO IMPORTE IDIOMA"));
}

TEST_F(EmpresaAgrupadasTest, SumaLasLineasVisiblesDelPeriodo) {
    Factura();
    // Keys each row by the trimmed text of one column and keeps its units and amount. A later row
    // with the same key would overwrite an earlier one.
    const auto resumen = [](const std::vector<Fila>& filas, const char* clave) {
        std::map<QString, std::pair<double, double>> r;
        for (const Fila& f : filas)
            r[f.at(clave).asString().trimmed()] = {f.at("TOTALUNIDADES").asDouble(), f.at("IMPORTE").asDouble()};
        return r;
    };
    using Suma = std::map<QString, std::pair<double, double>>;
    // The hidden line and the line of the year before are out of every accumulated variant.
    EXPECT_EQ(resumen(Filas(PorArticulo()), "ARTICULO"), (Suma{{"ART1", {5, 50}}, {"ART2", {1, 5}}, {"ART3", {4, 8}}}));
    EXPECT_EQ(resumen(Filas(PorAlbaran()), "ALBARANCABECERA"), (Suma{{"B00001", {3, 25}}, {"B00002", {7, 38}}}));
    // Two prices of one reference are two rows.
    EXPECT_EQ(resumen(Filas(PorReferencia()), "PRECIO"), (Suma{{"10", {5, 50}}, {"5", {1, 5}}, {"2", {4, 8}}}));
    EXPECT_EQ(resumen(Filas(PorTicket("T00001")), "ARTICULO"), (Suma{{"ART1", {2, 20}}, {"ART2", {1, 5}}}));

    // One total per family, marked "*#*", and each line of the articles without family.
    const std::vector<Fila> familias = Filas(PorFamilia());
    // One row for family F1 and one for ART3, whose family is empty.
    ASSERT_EQ(familias.size(), 2u);
    std::map<QString, std::pair<double, double>> porDenominacion;
    for (const Fila& f : familias) {
        porDenominacion[f.at("DENOMINACION").asString().trimmed()] = {f.at("TOTALUNIDADES").asDouble(),
                                                                      f.at("IMPORTE2").asDouble()};
        EXPECT_TRUE(f.count("IDIOMA"));
    }
    // F1 adds ART1 and ART2: 2 + 3 + 1 = 6 units and 20 + 30 + 5 = 55 in IMPORTE2. ART3's line
    // stays at 4 and 8 under the plain denomination.
    EXPECT_EQ(porDenominacion, (Suma{{"*#*LINEA", {6, 55}}, {"LINEA", {4, 8}}}));

    // Per date and reference the amount is units times price.
    for (const Fila& f : Filas(PorReferenciaFecha()))
        EXPECT_DOUBLE_EQ(f.at("IMPORTE").asDouble(), f.at("TOTALUNIDADES").asDouble() * f.at("PRECIO").asDouble());
}

TEST_F(EmpresaAgrupadasTest, ElAsientoSumaCadaContrapartidaConLasLineasOcultas) {
    Factura();
    std::map<QString, double> porCuenta;
    for (const Fila& f : Filas(Contrapartida()))
        porCuenta[f.at("CONTRAPARTIDA").asString().trimmed()] = f.at("IMPORTE").asDouble();
    EXPECT_EQ(porCuenta, (std::map<QString, double>{{"700000001", 1050}, {"700000002", 13}}));
    // The builder itself keeps to the working period: the other year's invoice gives nothing.
    EXPECT_TRUE(Filas(Contrapartida("2025")).empty());
}

}  // namespace
