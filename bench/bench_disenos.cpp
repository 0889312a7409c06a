// What the document designs cost: a company database made by the sample-data generator (designs
// do not depend on its size: 1,000 customers by default), the standard invoice design ("Ventas",
// "Factura", format 1), and the median of several runs of
//   - the design store: the invoice's rows saved over the stored design (AlmacenDisenos::Graba),
//     the shipped "Factura.for" imported over it (AlmacenDisenos::Importa) and the design read
//     back (AlmacenDisenos::Lee);
//   - the designer: THDISENODOCUMENTOSVISUAL made and prepared as the design list prepares it
//     (CargaPagina, ReajustaFilas, the grid's paper, the page caption) with the design read
//     (CargaDiseno), then the same shown (offscreen); and its save (GrabaDiseno), the message
//     service answering through core::RegistroMensajes;
//   - printing: the design loaded by the data module (DMFactu().CargaDisenoDocumento) and the
//     invoice printed by TIBReportDocGet to PDF on small made-up datasets of 3, 20 and 60 lines;
// against the engine doing the same work on fb::Statement: one transaction deleting the key's rows
// and a bare insert prepared once per save, keys from the generator; "Select * From
// DisenosDocumentos Where ..." of the key fetched to the end; and Qt drawing the printed texts,
// boxes and lines at the design's places straight into a QPdfWriter.
// Start build/bin/bench_disenos by hand; ctest does not run it. BENCH_VUELTAS the runs per median
// (15); BENCH_CLIENTES the customers (1000); BENCH_CARPETA keeps the company there, so that a
// second run generates nothing (the measuring works on a copy); BENCH_FORZADA=0 turns forced
// writes off on the measured copy; BENCH_PDF=1 keeps the printed PDFs in that folder.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <cstdio>
#include <map>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/ModulosDatos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TDMFactu.h"
#include "ClienteServidor/Facturacion/schema/AlmacenDisenos.h"
#include "ClienteServidor/Facturacion/schema/ArchivoFormato.h"
#include "ClienteServidor/Facturacion/designs/DisenosEstandar.h"
#include "ClienteServidor/Facturacion/designs/ReglasDocumentos.h"
#include "ClienteServidor/Facturacion/designs/THDISENODOCUMENTOSVISUAL.h"
#include "ClienteServidor/Facturacion/schema/DatosIniciales.h"
#include "ClienteServidor/Facturacion/schema/EscrituraForzada.h"
#include "ClienteServidor/Facturacion/schema/EstadisticasIndices.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/Reloj.h"
#include "IBObjetos/core/ServicioMensajes.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/print/EntornoImpresion.h"
#include "IBObjetos/print/SistemaImpresoras.h"
#include "IBObjetos/print/TIBReportDocGet.h"
#include "IBObjetos/print/TRolePDF.h"
#include "bench/MedidaEmpresa.h"

namespace {

using bench::Entorno;
using bench::Falla;
using bench::Fila;
using bench::Mediana;
using bench::Medianas;
using bench::Medida;
using bench::Numero;

const QString kPeriodo = QStringLiteral("2026");
const QString kFichero = QStringLiteral("Factura.for");

// ---- The engine's side of the store.

// The columns the design store writes, Primario first.
const QStringList kColumnas{"Primario",     "Genero",      "Formato",      "Documento",   "Parte",       "Objeto",
                            "TablaFuente",  "Texto",       "Linea",        "Columna",     "Ancho",       "NombreCampo",
                            "Decimales",    "FontName",    "FontSize",     "FontStyle",   "EpsonAncho",  "EpsonEstilo",
                            "TipoPicture",  "Grafico",     "Arriba",       "Izquierda",   "Abajo",       "Derecha",
                            "CuadroEstilo", "CuadroLapiz", "CuadroSombra", "CuadroColor", "Justificado", "Color",
                            "Denominacion", "CambiaIva"};

// A row's values in the order of kColumnas less Primario, as the store binds them: the columns
// the designer never writes null when empty.
std::vector<fb::Value> Valores(const ClaveDiseno& c, const FilaDiseno& f) {
    const auto t = [](const QString& v) { return fb::Value(v); };
    const auto n = [](const QString& v) { return v.isEmpty() ? fb::Value() : fb::Value(v); };
    const auto e = [](qint32 v) { return fb::Value(static_cast<qint64>(v)); };
    return {t(c.Genero),       e(c.Formato),     t(c.Documento),   t(f.Parte),        t(f.Objeto),
            t(f.TablaFuente),  t(f.Texto),       e(f.Linea),       e(f.Columna),      e(f.Ancho),
            t(f.NombreCampo),  n(f.Decimales),   t(f.FontName),    e(f.FontSize),     t(f.FontStyle),
            t(f.EpsonAncho),   t(f.EpsonEstilo), t(f.TipoPicture), n(f.Grafico),      e(f.Arriba),
            e(f.Izquierda),    e(f.Abajo),       e(f.Derecha),     t(f.CuadroEstilo), e(f.CuadroLapiz),
            e(f.CuadroSombra), n(f.CuadroColor), t(f.Justificado), t(f.Color),        n(f.Denominacion),
            n(f.CambiaIva)};
}

const QString kClave = QStringLiteral("Where Genero = :InGenero and Formato = :InFormato and Documento = :InDocumento");

void PonClave(fb::Statement& s, const ClaveDiseno& c) {
    s.param(QStringLiteral("InGenero")).setString(c.Genero);
    s.param(QStringLiteral("InFormato")).setInteger(c.Formato);
    s.param(QStringLiteral("InDocumento")).setString(c.Documento);
}

// One transaction: the key's rows deleted, then a bare insert prepared once and run per row, the
// key from the generator; committed.
int GrabaMotor(fb::Attachment& db, const ClaveDiseno& clave, const std::vector<std::vector<fb::Value>>& filas) {
    fb::TransactionGuard t(db);
    fb::Statement borra(&db, &t.transaction());
    borra.setSql(QStringList{QStringLiteral("delete From DisenosDocumentos"), kClave});
    PonClave(borra, clave);
    borra.execQuery();
    fb::Statement inserta(&db, &t.transaction());
    const QStringList resto = kColumnas.mid(1);
    inserta.setSql(QStringLiteral("insert into DisenosDocumentos( %1 ) values( Gen_Id( GeDisenosDocumentos, 1 ), :%2 )")
                       .arg(kColumnas.join(QStringLiteral(", ")), resto.join(QStringLiteral(", :"))));
    if (inserta.paramCount() != static_cast<int>(resto.size()))
        Falla(QStringLiteral("El insert del motor no tiene un parámetro por columna"));
    for (int i = 0; i < inserta.paramCount(); ++i)
        if (inserta.paramAt(i).name().compare(resto[i], Qt::CaseInsensitive) != 0)
            Falla(QStringLiteral("Los parámetros del insert no van en el orden de las columnas"));
    for (const std::vector<fb::Value>& valores : filas) {
        for (int i = 0; i < static_cast<int>(valores.size()); ++i) inserta.paramAt(i) = valores[static_cast<size_t>(i)];
        inserta.execQuery();
    }
    t.commit();
    return static_cast<int>(filas.size());
}

int LeeMotor(fb::Attachment& db, const ClaveDiseno& clave) {
    fb::TransactionGuard t(db);
    fb::Statement s(&db, &t.transaction());
    s.setSql(QStringList{QStringLiteral("Select * From DisenosDocumentos"), kClave});
    PonClave(s, clave);
    int filas = 0;
    for (s.execQuery(); !s.eof(); s.next()) ++filas;
    s.close();
    t.commit();
    return filas;
}

// ---- The store and the designer.

std::vector<std::vector<fb::Value>> ValoresFilas(const ClaveDiseno& clave, const std::vector<FilaDiseno>& filas) {
    std::vector<std::vector<fb::Value>> valores;
    for (const FilaDiseno& f : filas) valores.push_back(Valores(clave, f));
    return valores;
}

void MideAlmacen(fb::Attachment& db, int vueltas, const ClaveDiseno& clave, const DisenoEstandar& d) {
    std::printf("  el almacén de diseños (%s):\n", qUtf8Printable(kFichero));
    // The file read alone, before any write leaves the engine's collector busy.
    const QString fichero = esquema::CarpetaDatosIniciales() + kFichero;
    const Medida lecturaFichero = Mediana(vueltas, [&] {
        ArchivoFormato::Lectura l;
        ArchivoFormato::Lee(fichero, l);
        return static_cast<int>(l.Filas.size());
    });
    AlmacenDisenos almacen(DMFactu().DataFactu);
    const std::vector<FilaDiseno> filas = DisenosEstandar::Filas(d);
    const auto valores = ValoresFilas(clave, filas);
    Fila("AlmacenDisenos::Graba", Medianas(
                                      vueltas,
                                      [&] {
                                          almacen.Graba(clave, filas);
                                          return static_cast<int>(filas.size());
                                      },
                                      [&] { return GrabaMotor(db, clave, valores); }));

    ArchivoFormato::Lectura lectura;
    QString error;
    if (!ArchivoFormato::Lee(fichero, lectura, &error)) Falla(error);
    const auto valoresFichero = ValoresFilas(clave, lectura.Filas);
    const auto importa = Medianas(
        vueltas,
        [&] {
            AlmacenDisenos::Importacion r;
            QString motivo;
            if (!almacen.Importa(clave, fichero, r, &motivo) || !r.Errores.isEmpty())
                Falla(QStringLiteral("La importación falló: ") + motivo + r.Errores.join(QLatin1Char('\n')));
            return r.Filas;
        },
        [&] { return GrabaMotor(db, clave, valoresFichero); });
    Fila("AlmacenDisenos::Importa", importa);
    Fila("  de ello, ArchivoFormato::Lee del fichero", lecturaFichero, importa.second);

    Fila("AlmacenDisenos::Lee", Medianas(
                                    vueltas, [&] { return static_cast<int>(almacen.Lee(clave).size()); },
                                    [&] { return LeeMotor(db, clave); }));
}

QString PapelMostrado(TPapelImpresora papel) {
    for (const PapelDocumentos& p : ReglasDocumentos::Papeles())
        if (p.Papel == papel) return p.Mostrado;
    return QString();
}

// The designer as the design list prepares it, with the design read.
std::unique_ptr<THDISENODOCUMENTOSVISUAL> Disenador(const ClaveDiseno& clave, const DisenoEstandar& d) {
    auto v = std::make_unique<THDISENODOCUMENTOSVISUAL>();
    v->Genero = clave.Genero;
    v->Documento = clave.Documento;
    v->Formato = QString::number(clave.Formato);
    v->Papel = PapelMostrado(d.Papel);
    v->CargaPagina();
    v->ReajustaFilas();
    v->Cuadricula()->PonPapelImpresora(d.Papel);
    v->PonTituloPagina(ReglasDocumentos::TituloPagina(clave, v->Papel));
    v->CargaDiseno();
    return v;
}

int Colocados(const THDISENODOCUMENTOSVISUAL& v) {
    int n = 0;
    for (int i = 1; i <= THDISENODOCUMENTOSVISUAL::MaxSlots; ++i)
        n += (v.Objeto(i) != nullptr) + (v.Dibujo(i) != nullptr);
    return n;
}

void MideDisenador(fb::Attachment& db, int vueltas, const ClaveDiseno& clave, const DisenoEstandar& d,
                   core::RegistroMensajes& mensajes) {
    std::printf("  el diseñador:\n");
    const int filas = static_cast<int>(AlmacenDisenos(DMFactu().DataFactu).Lee(clave).size());
    std::unique_ptr<THDISENODOCUMENTOSVISUAL> v;
    const auto cierra = [&] {
        v.reset();
        QCoreApplication::processEvents();
    };
    int colocados = 0;
    const auto lee = [&] { return LeeMotor(db, clave); };
    Fila("abierto y preparado, CargaDiseno", Medianas(
                                                 vueltas,
                                                 [&] {
                                                     v = Disenador(clave, d);
                                                     colocados = Colocados(*v);
                                                     return filas;
                                                 },
                                                 lee, cierra));
    std::printf("    (%d objetos y cuadros colocados; %lld controles en la ventana)\n", colocados,
                static_cast<long long>(v ? v->findChildren<QWidget*>().size() : 0));
    Fila("abierto, preparado y mostrado", Medianas(
                                              vueltas,
                                              [&] {
                                                  v = Disenador(clave, d);
                                                  v->show();
                                                  QCoreApplication::processEvents();
                                                  return filas;
                                              },
                                              lee, cierra));

    cierra();
    v = Disenador(clave, d);
    v->show();
    QCoreApplication::processEvents();
    const std::vector<FilaDiseno> guardadas = v->FilasDiseno();
    const auto valores = ValoresFilas(clave, guardadas);
    Fila("GrabaDiseno", Medianas(
                            vueltas,
                            [&] {
                                if (!v->GrabaDiseno() || !mensajes.textos().contains(
                                                             QStringLiteral("Diseño Grabado Satisfactoriamente ...")))
                                    Falla(QStringLiteral("El diseño no se grabó: ") + mensajes.textos().join('\n'));
                                return static_cast<int>(guardadas.size());
                            },
                            [&] { return GrabaMotor(db, clave, valores); }, [&] { mensajes.limpia(); }));
    cierra();
}

// ---- Printing.

// Made-up data for each field of the design: the header and footer in one row, the body in
// `lineas` rows; numbers for the numeric pictures and the amount in words, texts otherwise.
std::unique_ptr<fb::DataSet> Datos(fb::Attachment& db, const std::vector<FilaDiseno>& filas, bool cuerpo, int lineas) {
    QStringList columnas;
    QString fuente;
    QSet<QString> vistas;
    for (const FilaDiseno& f : filas) {
        if (f.Objeto != QLatin1String("Campo Tabla") || (f.Parte == QLatin1String("Lineas")) != cuerpo) continue;
        fuente = f.TablaFuente;
        // The names become the query's columns: plain names only.
        static const QRegularExpression nombre(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
        if (!nombre.match(f.NombreCampo).hasMatch()) Falla(QStringLiteral("Campo sin nombre válido: ") + f.NombreCampo);
        if (vistas.contains(f.NombreCampo.toUpper())) continue;
        vistas.insert(f.NombreCampo.toUpper());
        const bool numero =
            f.TipoPicture != QLatin1String("SinPicture") || f.NombreCampo == QLatin1String("ImporteLetrasA");
        const QString valor = numero ? (cuerpo ? QStringLiteral("i * 10.5") : QStringLiteral("363"))
                                     : (cuerpo ? QStringLiteral("cast('%1 ' || i as varchar(60))")
                                               : QStringLiteral("cast('%1' as varchar(60))"))
                                           .arg(f.NombreCampo);
        columnas << QStringLiteral("%1 as %2").arg(valor, f.NombreCampo);
    }
    auto ds = std::make_unique<fb::DataSet>(&db);
    ds->setObjectName(fuente);
    ds->selectSql = QStringList{
        cuerpo ? QStringLiteral("with recursive n as (select cast(1 as integer) as i from rdb$database union all "
                                "select cast(i + 1 as integer) from n where i < %1) select %2 from n order by i")
                     .arg(lineas)
                     .arg(columnas.join(QStringLiteral(", ")))
               : QStringLiteral("select %1 from rdb$database").arg(columnas.join(QStringLiteral(", ")))};
    ds->open();
    return ds;
}

// What Qt draws for the same invoice, worked out once: the texts with their fonts and places, and
// the boxes and lines, page by page.
struct Trazo {
    QFont fuente;
    QRect sitio;
    int alineado = Qt::AlignLeft;
    QString texto;
};
struct Marco {
    QRect sitio;
    bool linea = false;
    bool redondo = false;
};
struct PaginaQt {
    std::vector<Trazo> trazos;
    std::vector<Marco> marcos;
};

std::vector<PaginaQt> TrazosQt(const DisenoEstandar& d, const std::vector<FilaDiseno>& filas, fb::DataSet& cab,
                               fb::DataSet& lin) {
    const int cw = d.AnchoColumna(), lh = d.AltoLinea();
    const int porPagina = d.UltimaLineas - d.PrimeraLineas;
    std::vector<std::map<QString, QString>> cuerpo;
    for (lin.first(); !lin.eof(); lin.next()) {
        std::map<QString, QString> v;
        for (const FilaDiseno& f : filas)
            if (f.Parte == QLatin1String("Lineas") && f.Objeto == QLatin1String("Campo Tabla"))
                v[f.NombreCampo] = lin.fieldByName(f.NombreCampo).asString();
        cuerpo.push_back(v);
    }
    cab.first();
    const auto trazo = [&](const FilaDiseno& f, int linea, const QString& valor) {
        Trazo t;
        t.fuente = QFont(f.FontName.isEmpty() ? QStringLiteral("Courier New") : f.FontName);
        t.fuente.setPointSize(f.FontSize > 0 ? f.FontSize : 9);
        t.fuente.setBold(TIBFunciones::TextoToEstilo(f.FontStyle).testFlag(efNegrita));
        // Where the printer puts a cell: one column right and one line up of the grid count.
        t.sitio = QRect((f.Columna + 1) * cw, (linea - 1) * lh, f.Ancho * cw, lh);
        const TTipoJustificado j = TIBFunciones::NombreToJustificado(f.Justificado);
        t.alineado = j == tjDerecha ? Qt::AlignRight : j == tjCentro ? Qt::AlignHCenter : Qt::AlignLeft;
        t.texto = f.Objeto == QLatin1String("Texto")
                      ? f.Texto
                      : TIBFunciones::FormateaPicture(valor, TIBFunciones::NombreToPicture(f.TipoPicture), f.Ancho);
        return t;
    };
    const int paginas = std::max<int>(1, (static_cast<int>(cuerpo.size()) + porPagina - 1) / porPagina);
    std::vector<PaginaQt> resultado(static_cast<size_t>(paginas));
    for (int p = 0; p < paginas; ++p) {
        PaginaQt& pagina = resultado[static_cast<size_t>(p)];
        const bool ultima = p == paginas - 1;
        for (const FilaDiseno& f : filas) {
            if (f.EsItem()) continue;
            if (f.EsCuadro()) {
                pagina.marcos.push_back({QRect(QPoint(f.Izquierda, f.Arriba), QPoint(f.Derecha, f.Abajo)),
                                         f.CuadroEstilo.startsWith(QLatin1String("Linea")),
                                         f.CuadroEstilo.startsWith(QLatin1String("Redondo"))});
            } else if (f.Parte == QLatin1String("Lineas")) {
                for (int i = p * porPagina; i < std::min<int>((p + 1) * porPagina, static_cast<int>(cuerpo.size()));
                     ++i)
                    pagina.trazos.push_back(
                        trazo(f, f.Linea + i - p * porPagina, cuerpo[static_cast<size_t>(i)][f.NombreCampo]));
            } else if (ultima || f.Parte != QLatin1String("Pie")) {
                const QString valor =
                    f.Objeto == QLatin1String("Campo Tabla") ? cab.fieldByName(f.NombreCampo).asString() : QString();
                pagina.trazos.push_back(trazo(f, f.Linea, valor));
            }
        }
    }
    return resultado;
}

// The pages of a PDF, by its page objects.
int PaginasPdf(const QString& fichero) {
    QFile f(fichero);
    if (!f.open(QIODevice::ReadOnly)) return 0;
    static const QRegularExpression pagina(QStringLiteral("/Type\\s*/Page(?!s)"));
    return static_cast<int>(QString::fromLatin1(f.readAll()).count(pagina));
}

int DibujaQt(const QString& fichero, const std::vector<PaginaQt>& paginas) {
    QPdfWriter pdf(fichero);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setResolution(100);
    pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter p(&pdf);
    bool primera = true;
    for (const PaginaQt& pagina : paginas) {
        if (!primera) pdf.newPage();
        primera = false;
        for (const Marco& m : pagina.marcos) {
            if (m.linea)
                p.drawLine(m.sitio.topLeft(),
                           m.sitio.width() > m.sitio.height() ? m.sitio.topRight() : m.sitio.bottomLeft());
            else if (m.redondo)
                p.drawRoundedRect(m.sitio, 8, 8);
            else
                p.drawRect(m.sitio);
        }
        for (const Trazo& t : pagina.trazos) {
            p.setFont(t.fuente);
            p.drawText(t.sitio, t.alineado | Qt::AlignVCenter, t.texto);
        }
    }
    p.end();
    return static_cast<int>(paginas.size());
}

void MideImpresion(fb::Attachment& db, int vueltas, const ClaveDiseno& clave, const DisenoEstandar& d,
                   const QString& carpeta, bool guardaPdf) {
    std::printf("  la factura a PDF (filas: las del diseño; al imprimir, las páginas):\n");
    fb::Attachment& f = DMFactu().DataFactu;
    const std::vector<FilaDiseno> filas = AlmacenDisenos(f).Lee(clave);
    const auto objetos = std::count_if(filas.begin(), filas.end(), [](const FilaDiseno& x) { return !x.EsItem(); });
    TIBReportDocGet r;
    bool existe = false;
    Fila("DMFactu().CargaDisenoDocumento",
         Medianas(
             vueltas,
             [&] {
                 DMFactu().CargaDisenoDocumento(clave.Genero, static_cast<qint16>(clave.Formato), 0, r, existe);
                 if (!existe ||
                     r.GetCamposCabecera.Count() + r.GetCamposLinea.Count() + r.GetCamposPie.Count() != objetos)
                     Falla(QStringLiteral("El diseño de la factura no se cargó entero"));
                 return static_cast<int>(filas.size());
             },
             [&] { return LeeMotor(db, clave); }));

    for (int lineas : {3, 20, 60}) {
        auto cab = Datos(f, filas, false, 0);
        auto lin = Datos(f, filas, true, lineas);
        FuenteDatos fCab, fLin;
        fCab.setDataSet(cab.get());
        fLin.setDataSet(lin.get());
        r.TablaCabecera = &fCab;
        r.TablaLinea = &fLin;
        r.TablaPie = &fCab;
        r.TipoSalida = tsPDF;
        const QString nombre = QStringLiteral("Factura%1").arg(lineas);
        r.Pdf().FileName = QDir(carpeta).filePath(nombre + QStringLiteral(".pdf"));
        const std::vector<PaginaQt> paginas = TrazosQt(d, filas, *cab, *lin);
        const QString directo = QDir(carpeta).filePath(nombre + QStringLiteral("Qt.pdf"));
        auto medidas = Medianas(
            vueltas,
            [&] {
                r.Imprime();
                if (!r.Terminado) Falla(QStringLiteral("La factura no se imprimió"));
                return 0;
            },
            [&] { return DibujaQt(directo, paginas); });
        // The pages each wrote, counted after the timing.
        medidas.first.filas = PaginasPdf(r.Pdf().FileName);
        medidas.second.filas = PaginasPdf(directo);
        const QByteArray que = QStringLiteral("Imprime, %1 líneas (Qt directo en QPdfWriter)").arg(lineas).toUtf8();
        Fila(que.constData(), medidas);
        if (!guardaPdf) {
            QFile::remove(r.Pdf().FileName);
            QFile::remove(directo);
        }
        r.TablaCabecera = r.TablaLinea = r.TablaPie = nullptr;
    }
}

// The offscreen platform says at every dialog shown that it cannot raise it: not the table's.
void SinAvisosPlataforma(QtMsgType tipo, const QMessageLogContext& contexto, const QString& texto) {
    if (texto.startsWith(QLatin1String("This plugin does not support"))) return;
    std::fprintf(stderr, "%s\n", qUtf8Printable(qFormatLogMessage(tipo, contexto, texto)));
}

}  // namespace

int main(int argc, char** argv) {
    const bench::Arranque arranque(argc, argv);
    qInstallMessageHandler(SinAvisosPlataforma);
    const QString& carpeta = arranque.carpeta();
    // The designer's save says so in a box: recorded, so that it answers at once.
    core::RegistroMensajes& mensajes = bench::RegistraMensajes();
    EntornoImpresion::reinicia(std::make_unique<ImpresorasPrueba>());
    core::Reloj::fija(QDateTime(QDate(kPeriodo.toInt(), 3, 5), QTime(12, 0)));
    const int vueltas = std::max(1, Entorno("BENCH_VUELTAS", 15));
    const int clientes = std::max(0, Entorno("BENCH_CLIENTES", 1000));
    const bool guardaPdf = Entorno("BENCH_PDF", 0) != 0;
    const DisenoEstandar* diseno = DisenosEstandar::Busca(kFichero);
    if (!diseno) Falla(QStringLiteral("No hay diseño estándar ") + kFichero);
    const ClaveDiseno clave{diseno->Genero, diseno->Documento, diseno->Formato};

    return bench::MideSobreCopia(
        carpeta, [&] { return bench::EmpresaConClientes(carpeta, QStringLiteral("DISENOS"), clientes); },
        [&](fb::Attachment& db, const QString& medida) {
            const bool forzada = Entorno("BENCH_FORZADA", 1) != 0;
            if (!forzada) esquema::FijaEscrituraForzada(medida, db.params(), false);
            esquema::MideIndicesSinEstadistica(db);
            std::printf("\n%d clientes, %lld filas de diseños; mediana de %d vueltas; escritura forzada %s\n", clientes,
                        static_cast<long long>(Numero(db, QStringLiteral("select count(*) from DisenosDocumentos"))),
                        vueltas, forzada ? "sí" : "no");
            std::printf("  %-52s %11s %11s %6s\n", "", "programa", "motor", "veces");
            bench::ConModulos(medida, kPeriodo, [&](ModulosDatos&) {
                MideAlmacen(db, vueltas, clave, *diseno);
                MideDisenador(db, vueltas, clave, *diseno, mensajes);
                MideImpresion(db, vueltas, clave, *diseno, carpeta, guardaPdf);
            });
        });
}
