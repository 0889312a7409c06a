// The standard designs on a company: every field is a column of the print query its source names;
// the shipped file imported through the design store and saved by the designer gives back the
// very rows the design is; and each design, loaded by the data module, prints a sound PDF.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>

#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/designs/FuentesCampos.h"
#include "ClienteServidor/Facturacion/designs/ReglasDocumentos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "tests/support/CapturasPrueba.h"
#include "tests/support/HerramientasPdf.h"
#include "tests/support/ModulosPrueba.h"
#include "tests/support/RutasPrueba.h"

namespace {

ClaveDiseno Clave(const DisenoEstandar& d) { return {d.Genero, d.Documento, d.Formato}; }

QString FicheroDatos(const DisenoEstandar& d) { return QDir(pruebas::DatosPrueba()).filePath(d.Fichero); }

// Rows of one design compared whatever order the ties of Linea and Columna took.
auto Orden(const FilaDiseno& f) {
    return std::make_tuple(f.Linea, f.Columna, f.Parte, f.Objeto, f.Arriba, f.Izquierda, f.Abajo, f.Derecha, f.Texto,
                           f.Ancho);
}

std::vector<FilaDiseno> Ordenadas(std::vector<FilaDiseno> filas, bool sinColor = false) {
    for (FilaDiseno& f : filas) {
        f.Primario = 0;
        if (sinColor) f.Color.clear();
    }
    std::sort(filas.begin(), filas.end(), [](const FilaDiseno& a, const FilaDiseno& b) { return Orden(a) < Orden(b); });
    return filas;
}

void ComparaFilas(const std::vector<FilaDiseno>& obtenidas, const std::vector<FilaDiseno>& esperadas) {
    ASSERT_EQ(obtenidas.size(), esperadas.size());
    for (size_t i = 0; i < esperadas.size(); ++i)
        EXPECT_TRUE(obtenidas[i].MismoContenido(esperadas[i]))
            << i << ": " << esperadas[i].Parte.toStdString() << " " << esperadas[i].Objeto.toStdString() << " "
            << esperadas[i].Texto.toStdString() << " " << esperadas[i].Linea << "," << esperadas[i].Columna;
}

QString PapelMostrado(TPapelImpresora papel) {
    for (const PapelDocumentos& p : ReglasDocumentos::Papeles())
        if (p.Papel == papel) return p.Mostrado;
    return QString();
}

// The document kind the data module loads a design for.
quint8 TipoDocumento(const DisenoEstandar& d) {
    for (quint8 tipo : {0, 1, 2, 4, 5, 8, 9, 15})
        if (TDMFactu::NombreDocumentoDiseno(tipo) == d.Documento) return tipo;
    return 255;
}

bool EsDatoEmpresa(const QString& campo) {
    return QStringList{"NombreEmpresa", "NifEmpresa", "DireccionEmpresa", "PostalPoblacionEmpresa",
                       "ProvinciaEmpresa"}
        .contains(campo);
}

class EmpresaDisenosEstandar : public pruebas::ConModulosEmpresa {
protected:
    void SetUp() override {
        ConModulosEmpresa::SetUp();
        EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    }
    void TearDown() override {
        EntornoImpresion::reinicia();
        ConModulosEmpresa::TearDown();
    }

    void Importa(const DisenoEstandar& d) {
        AlmacenDisenos almacen(DMFactu().DataFactu);
        AlmacenDisenos::Importacion resultado;
        QString error;
        ASSERT_TRUE(almacen.Importa(Clave(d), FicheroDatos(d), resultado, &error)) << error.toStdString();
        EXPECT_TRUE(resultado.Errores.isEmpty()) << resultado.Errores.join('\n').toStdString();
    }
    std::vector<FilaDiseno> Guardadas(const DisenoEstandar& d) {
        return AlmacenDisenos(DMFactu().DataFactu).Lee(Clave(d));
    }
};

// Every field is a column of its source's query, matched without regard to case as the printer
// does. The body and the footer are also checked with the laboratory edition's queries: a body
// or footer field the data lacks stops the print run (a header one only prints blank).
TEST_F(EmpresaDisenosEstandar, CadaCampoEsColumnaDeSuConsulta) {
    const quint8 edicion = TAp().EdicionCompleta;
    for (quint8 completa : {0, 1}) {
        SCOPED_TRACE(completa ? "edición completa" : "edición estándar");
        TAp().EdicionCompleta = completa;
        QMap<QString, QStringList> columnas;
        for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
            for (const FilaDiseno& f : DisenosEstandar::Filas(d)) {
                if (f.Objeto != QLatin1String("Campo Tabla")) continue;
                if (completa && f.Parte == QLatin1String("Cabeceras")) continue;
                // The issuer's fields come from the company's data, not from the query.
                if (EsDatoEmpresa(f.NombreCampo)) continue;
                if (!columnas.contains(f.TablaFuente)) {
                    columnas[f.TablaFuente] = FuentesCampos::Campos(f.TablaFuente);
                    ASSERT_FALSE(columnas[f.TablaFuente].isEmpty()) << f.TablaFuente.toStdString();
                }
                EXPECT_TRUE(columnas[f.TablaFuente].contains(f.NombreCampo, Qt::CaseInsensitive))
                    << d.Fichero.toStdString() << ": " << f.NombreCampo.toStdString() << " de "
                    << f.TablaFuente.toStdString();
            }
        }
    }
    TAp().EdicionCompleta = edicion;
}

// Imported from the program's data folder, a design holds the file's rows (the file carries no
// colours); opened in the designer and saved, it holds the rows the design is, so the shipped
// files are designs the designer makes and keeps as they are.
TEST_F(EmpresaDisenosEstandar, ImportadoYGrabadoPorElDisenadorQuedaIgual) {
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        SCOPED_TRACE(d.Fichero.toStdString());
        ASSERT_NO_FATAL_FAILURE(Importa(d));
        ComparaFilas(Ordenadas(Guardadas(d)), Ordenadas(DisenosEstandar::FilasFichero(d), true));

        THDISENODOCUMENTOSVISUAL disenador;
        disenador.Genero = d.Genero;
        disenador.Documento = d.Documento;
        disenador.Formato = QString::number(d.Formato);
        disenador.Papel = PapelMostrado(d.Papel);
        disenador.CargaPagina();
        disenador.ReajustaFilas();
        disenador.Cuadricula()->PonPapelImpresora(d.Papel);
        disenador.CargaDiseno();
        mensajes->limpia();
        ASSERT_TRUE(disenador.GrabaDiseno()) << mensajes->textos().join('\n').toStdString();
        EXPECT_TRUE(mensajes->textos().contains(QStringLiteral("Diseño Grabado Satisfactoriamente ...")))
            << mensajes->textos().join('\n').toStdString();
        ComparaFilas(Ordenadas(Guardadas(d)), Ordenadas(DisenosEstandar::Filas(d)));
    }
}

// A value for each field of a part: numbers for the numeric pictures, a plain text otherwise;
// the body gets three lines.
QString Valor(const FilaDiseno& f) {
    static const QMap<QString, QString> valores{
        {"PintaFactura", "'A00001/26'"},
        {"Albaran", "'B00007'"},
        {"Pedido", "'P00003'"},
        {"Presupuesto", "'Q00002'"},
        {"PintaTicket", "'T00045/26'"},
        {"Factura", "'A00001'"},
        {"FechaFra", "cast('2026-03-16' as date)"},
        {"FechaAlb", "cast('2026-03-16' as date)"},
        {"FechaPedido", "cast('2026-03-16' as date)"},
        {"FechaEntregaPedido", "cast('2026-03-20' as date)"},
        {"FechaTic", "cast('2026-03-16' as date)"},
        {"HoraTic", "'10:35'"},
        {"Vencimiento", "cast('2026-04-15' as date)"},
        {"Codigo", "'430'"},
        {"Nif", "'B12345678'"},
        {"Direccion", "'C/ Mayor, 12'"},
        {"PoblacionPostal", "'46001 Valencia'"},
        {"Poblacion", "'46001 Valencia'"},
        {"Provincia", "'Valencia'"},
        {"NombreBanco", "'Banco del Turia'"},
        {"NumeroRecibo", "'1'"},
        {"Base1", "300"},
        {"TantoIva1", "21"},
        {"Iva1", "63"},
        {"Bases", "300"},
        {"Ivas", "63"},
        {"TotalImporte", "300"},
        {"TotalIva", "63"},
        {"Totales", "363"},
        {"Total", "363"},
        {"Importe", "363"},
        {"ImporteLetrasA", "363"},
        {"Entrega", "400"},
        {"Devuelta", "37"},
    };
    static const QMap<QString, QString> lineas{
        {"Articulo", "'ART' || i"},
        {"Denominacion", "'Tornillo de ' || i || ' mm'"},
        {"Unidades", "i * 10"},
        {"UnidadesPresupuesto", "i * 10"},
        {"Precio", "5"},
        {"Iva", "21"},
        {"Importe", "i * 50"},
    };
    const bool linea = f.Parte == QLatin1String("Lineas");
    if (linea && lineas.contains(f.NombreCampo)) return lineas[f.NombreCampo];
    if (f.NombreCampo == QLatin1String("Denominacion")) return "'Distribuciones Norte SL'";
    if (valores.contains(f.NombreCampo)) return valores[f.NombreCampo];
    if (f.TipoPicture != QLatin1String("SinPicture")) return "0";
    return "'" + f.NombreCampo + "'";
}

std::unique_ptr<fb::DataSet> Datos(fb::Attachment& db, const DisenoEstandar& d, bool lineas) {
    QStringList columnas;
    QSet<QString> vistas;
    for (const FilaDiseno& f : DisenosEstandar::Filas(d)) {
        if (f.Objeto != QLatin1String("Campo Tabla") || (f.Parte == QLatin1String("Lineas")) != lineas) continue;
        if (vistas.contains(f.NombreCampo)) continue;
        vistas.insert(f.NombreCampo);
        // Texts as varchar, so that no padding follows them; numbers and dates as they are.
        const QString valor = Valor(f);
        columnas << (valor.startsWith(u'\'') ? QStringLiteral("cast(%1 as varchar(60)) as %2")
                                             : QStringLiteral("%1 as %2"))
                        .arg(valor, f.NombreCampo);
    }
    QString nombre;
    for (const FilaDiseno& f : DisenosEstandar::Filas(d))
        if (f.Objeto == QLatin1String("Campo Tabla") && (f.Parte == QLatin1String("Lineas")) == lineas)
            nombre = f.TablaFuente;
    auto ds = std::make_unique<fb::DataSet>(&db);
    ds->setObjectName(nombre);
    ds->selectSql = QStringList{
        lineas ? QStringLiteral("with recursive n as (select cast(1 as integer) as i from rdb$database union all "
                                "select cast(i + 1 as integer) from n where i < 3) select %1 from n order by i")
                     .arg(columnas.join(", "))
               : QStringLiteral("select %1 from rdb$database").arg(columnas.join(", "))};
    return ds;
}

QString Titulo(const DisenoEstandar& d) {
    for (const ObjetoEstandar& o : d.Objetos)
        if (o.Tipo == toTexto && o.TamanoFuente >= 12) return o.Texto;
    return QString();
}

// Each design, imported from the data folder and loaded by the data module as a printing screen
// loads it, prints to a sound PDF whose text shows its title, its body's lines and its total.
// A receipt prints without lines, as the receipts run does. Each page is kept as a picture in
// the captures folder.
TEST_F(EmpresaDisenosEstandar, CadaDisenoImprimeUnPdf) {
    if (!pruebas::Hay("qpdf") || !pruebas::Hay("pdftotext")) GTEST_SKIP() << "sin qpdf o pdftotext";
    // The company's data as its form keeps them.
    for (const auto& [item, valor] : {std::pair{"NOMBREEMPRESA", "Ferreteria Levante SL"}, {"NIFEMPRESA", "B46123456"},
                                      {"CLAVEEMPRESA", "CL"}, {"DIRECCIONEMPRESA", "Mayor"}, {"NUMEROEMPRESA", "12"},
                                      {"POSTALEMPRESA", "46001"}, {"POBLACIONEMPRESA", "Valencia"},
                                      {"PROVINCIAEMPRESA", "Valencia"}})
        empresa.ejecuta(QString("update or insert into Configuracion( Usuario, CodigoItem, ValorItem ) values( 'SYSDBA', "
                                "'%1', '%2' ) matching( Usuario, CodigoItem )")
                            .arg(item, valor));
    for (const DisenoEstandar& d : DisenosEstandar::Todos()) {
        SCOPED_TRACE(d.Fichero.toStdString());
        ASSERT_NO_FATAL_FAILURE(Importa(d));
        TIBReportDocGet r;
        bool existe = false;
        DMFactu().CargaDisenoDocumento(d.Genero, static_cast<qint16>(d.Formato), TipoDocumento(d), r, existe);
        ASSERT_TRUE(existe);
        EXPECT_EQ(r.PapelImpresora, d.Papel);

        // Receipts, cheques and promissory notes print one per row, without lines.
        const bool conLineas = !QStringList{"Recibo", "Talón", "Pagaré"}.contains(d.Documento);
        auto cab = Datos(empresa.db(), d, false);
        auto lin = Datos(empresa.db(), d, true);
        FuenteDatos fCab, fLin;
        fCab.setDataSet(cab.get());
        fLin.setDataSet(lin.get());
        r.TablaCabecera = &fCab;
        r.TablaLinea = conLineas ? &fLin : nullptr;
        r.TablaPie = &fCab;

        const QString pdf = empresa.carpeta().fichero(QFileInfo(d.Fichero).baseName() + QStringLiteral(".pdf"));
        mensajes->limpia();
        r.TipoSalida = tsPDF;
        r.Pdf().FileName = pdf;
        r.Imprime();
        ASSERT_TRUE(r.Terminado) << mensajes->textos().join('\n').toStdString();
        EXPECT_TRUE(mensajes->mensajes.empty()) << mensajes->textos().join('\n').toStdString();
        QString informe;
        EXPECT_TRUE(pruebas::PdfCorrecto(pdf, &informe)) << informe.toStdString();
        EXPECT_EQ(pruebas::PaginasPdf(pdf), 1);

        const QString texto = pruebas::PdfATexto(pdf, true);
        SCOPED_TRACE(texto.toStdString());
        EXPECT_TRUE(texto.contains(Titulo(d)));
        EXPECT_TRUE(texto.contains(QStringLiteral("Distribuciones Norte SL")));
        if (conLineas) {
            // The matrix ticket roll drawn on a PDF page clips each column to the roll's narrow cells.
            const int letras = d.Papel == piRolloTicket ? 13 : 16;
            for (const char* linea : {"Tornillo de 1 mm", "Tornillo de 3 mm"})
                EXPECT_TRUE(texto.contains(QString::fromLatin1(linea).left(letras))) << linea;
        } else {
            EXPECT_TRUE(texto.contains(QStringLiteral("TRESCIENTOS SESENTA Y TRES")));
        }
        // A cheque or promissory note is the bank's form: its figure comes from the payment
        // run's own query, and it carries no issuer.
        const bool banco = QStringList{"Talón", "Pagaré"}.contains(d.Documento);
        if (d.Formato != 9 && !banco) {
            EXPECT_TRUE(texto.contains("363,00"));
        }
        // The issuer on every document but the ticket, the declaration and the bank's forms.
        if (d.Formato != 9 && d.Documento != QLatin1String("Ticket") && !banco) {
            for (const char* emisor : {"Ferreteria Levante SL", "Nif: B46123456", "CL Mayor 12", "46001 Valencia"})
                EXPECT_TRUE(texto.contains(QLatin1String(emisor))) << emisor;
        }

        // The page as a picture, for a look.
        QTemporaryDir paginas;
        const QStringList pngs = pruebas::PdfAPng(pdf, paginas.path(), 100);
        ASSERT_EQ(pngs.size(), 1);
        QDir().mkpath(pruebas::CarpetaCapturas());
        const QString captura =
            QDir(pruebas::CarpetaCapturas())
                .filePath(QStringLiteral("DisenoEstandar%1.png").arg(QFileInfo(d.Fichero).baseName()));
        QFile::remove(captura);
        EXPECT_TRUE(QFile::copy(pngs.first(), captura));
    }
}

}  // namespace
