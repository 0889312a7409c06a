// Loading a stored document design into the document printer.
#include "ClienteServidor/Facturacion/datamodules/modulos/OpcionesDocumentos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/TAp.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/DisenosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "IBObjetos/core/FuenteDatos.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/DataSet.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/Statement.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/TIBReportDocGet.h"

#include <QHash>
#include <initializer_list>
#include <vector>

namespace {

// Shared by the part reads and the Configuracion reads, which differ only in InParte. Rows come
// sorted by Linea, then Columna, so items are added in print position order.
const QStringList SelectDiseno{
    QStringLiteral("Select * From DisenosDocumentos"),
    QStringLiteral(
        "Where Genero = :InGenero and Formato = :InFormato and Documento = :InDocumento and Parte = :InParte"),
    QStringLiteral("Order By Linea, Columna")};

QString Texto(const fb::Statement& s, const char* columna) { return s.field(QString::fromLatin1(columna)).asString(); }

// Every numeric property goes through TextoToEntero on the column's text, whatever the column's
// type.
int Entero(const fb::Statement& s, const char* columna) { return TIBFunciones::TextoToEntero(Texto(s, columna)); }

// The properties every element row gives its item, in the order the designer stores them. The
// caller handles the object kind, which differs by part.
void LlenaCampo(TGetCampo& campo, QString& listaCampos, const fb::Statement& s) {
    // Each value is narrowed to the item's field width by static_cast.
    campo.Ancho = static_cast<quint16>(Entero(s, "Ancho"));
    campo.Decimales = static_cast<qint16>(Entero(s, "Decimales"));
    campo.Linea = static_cast<quint16>(Entero(s, "Linea"));
    campo.Columna = static_cast<quint16>(Entero(s, "Columna"));
    campo.Coordenadas.Izquierda = static_cast<qint16>(Entero(s, "Izquierda"));
    campo.Coordenadas.Arriba = static_cast<qint16>(Entero(s, "Arriba"));
    campo.Coordenadas.Derecha = static_cast<qint16>(Entero(s, "Derecha"));
    campo.Coordenadas.Abajo = static_cast<qint16>(Entero(s, "Abajo"));
    campo.ListaNombreFuente = Texto(s, "TablaFuente");
    campo.Nombre = Texto(s, "NombreCampo");
    // The part's own field list, passed by reference, receives the same field name.
    listaCampos = campo.Nombre;
    campo.SetTipoPicture(TIBFunciones::NombreToPicture(Texto(s, "TipoPicture")));
    // After the picture, so that the row's own justification wins.
    campo.Justificado = TIBFunciones::NombreToJustificado(Texto(s, "Justificado"));
    campo.Fuente.Name = Texto(s, "FontName");
    campo.Fuente.Size = Entero(s, "FontSize");
    campo.Fuente.Style = TIBFunciones::TextoToEstilo(Texto(s, "FontStyle"));
    campo.Fuente.Color = Entero(s, "Color");
    campo.EpsonAncho = TIBFunciones::NombreToEpsonAncho(Texto(s, "EpsonAncho"));
    campo.EpsonEstilo = TIBFunciones::NombreToEpsonEstilo(Texto(s, "EpsonEstilo"));
}

// Which object kinds each part accepts; any other Objeto leaves the item a field.
enum class Parte { Cabecera, Linea, Pie };

// By part: Campo Tabla and Texto everywhere; Grafico in header and footer; GraficoSoloPantalla in
// the header only; Cuadro in header and footer. The pen and shadow of a Cuadro are read only in
// the header.
void PonObjeto(TGetCampo& campo, const fb::Statement& s, Parte parte) {
    const QString objeto = Texto(s, "Objeto");
    // Text-like kinds take their content from the Texto column and drop the picture LlenaCampo
    // set. That is why PonObjeto runs after LlenaCampo.
    const auto conTexto = [&](TTipoObjeto tipo) {
        campo.TipoObjeto = tipo;
        campo.Textos = Texto(s, "Texto");
        campo.SetTipoPicture(tpSinPicture);
    };
    if (objeto == QLatin1String("Campo Tabla")) {
        campo.TipoObjeto = toCampo;
    } else if (objeto == QLatin1String("Texto")) {
        conTexto(toTexto);
    } else if (objeto == QLatin1String("Grafico") && parte != Parte::Linea) {
        conTexto(toGrafico);
    } else if (objeto == QLatin1String("GraficoSoloPantalla") && parte == Parte::Cabecera) {
        conTexto(toGraficoSoloPantalla);
    } else if (objeto == QLatin1String("Cuadro") && parte != Parte::Linea) {
        campo.TipoObjeto = toCuadro;
        campo.Coordenadas.PintaCuadro = TIBFunciones::NombreToCuadro(Texto(s, "CuadroEstilo"));
        if (parte == Parte::Cabecera) {
            campo.Coordenadas.Lapiz = static_cast<qint16>(Entero(s, "CuadroLapiz"));
            campo.Coordenadas.Sombra = static_cast<qint16>(Entero(s, "CuadroSombra"));
        }
    }
}

// The match ignores case, so "DENOMINACION" and "textos" both count.
bool EsColumnaVirtual(const QString& nombre) {
    for (const char* n : {"Textos", "Denominacion", "DenominacionSin"})
        if (nombre.compare(QLatin1String(n), Qt::CaseInsensitive) == 0) return true;
    return false;
}

// From a later period on, tickets print as invoices.
QString TextoCabecera(const QString& texto) {
    // The comparison is of strings, character by character. E.g. "Ticket de caja" becomes "Factura
    // de caja". mid(6, 20) keeps at most 20 characters after the prefix, so longer texts are cut.
    // Only a leading "Ticket" or "TICKET", in that exact case, is replaced.
    if (TAp().Periodo <= QLatin1String("2050")) return texto;
    if (texto.startsWith(QLatin1String("Ticket"))) return QStringLiteral("Factura") + texto.mid(6, 20);
    if (texto.startsWith(QLatin1String("TICKET"))) return QStringLiteral("FACTURA") + texto.mid(6, 20);
    return texto;
}

// The company's own data as documents print it: each placeholder field name, upper-cased, and the
// item texts that make its value, joined by blanks, after a caption when it has one.
struct DatoEmpresa {
    const char* campo;
    const char* rotulo;
    std::initializer_list<const char*> items;
};
// Looked up by field name, trimmed and upper-cased. E.g. DIRECCIONEMPRESA with items "X" and "Y"
// and an empty NUMEROEMPRESA prints "X Y"; NIFEMPRESA with "Z" prints "Nif: Z".
const DatoEmpresa kDatosEmpresa[] = {
    {"NOMBREEMPRESA", "", {"NOMBREEMPRESA"}},
    {"NIFEMPRESA", "Nif: ", {"NIFEMPRESA"}},
    {"DIRECCIONEMPRESA", "", {"CLAVEEMPRESA", "DIRECCIONEMPRESA", "NUMEROEMPRESA"}},
    {"POSTALPOBLACIONEMPRESA", "", {"POSTALEMPRESA", "POBLACIONEMPRESA"}},
    {"PROVINCIAEMPRESA", "", {"PROVINCIAEMPRESA"}},
    {"TELEFONOEMPRESA", "Teléfono: ", {"TELEFONOEMPRESA"}},
    {"FAXEMPRESA", "Fax: ", {"FAXEMPRESA"}},
};

// Linear search over the seven entries; a name not in the table gives null.
const DatoEmpresa* BuscaDatoEmpresa(const QString& campo) {
    const QString nombre = campo.trimmed().toUpper();
    for (const DatoEmpresa& d : kDatosEmpresa)
        if (nombre == QLatin1String(d.campo)) return &d;
    return nullptr;
}

// The company's data fields of a loaded design (header or footer, any source) become texts holding
// the company's items; a failed read reaches the print command.
void PonDatosEmpresa(ConexionFactu& conexion, TIBReportDocGet& Report) {
    // Fields are gathered first so that a design without company fields costs no server read.
    std::vector<TGetCampo*> campos;
    for (const auto& c : Report.GetCamposCabecera)
        if (c->TipoObjeto == toCampo && BuscaDatoEmpresa(c->Nombre)) campos.push_back(c.get());
    for (const auto& c : Report.GetCamposPie)
        if (c->TipoObjeto == toCampo && BuscaDatoEmpresa(c->Nombre)) campos.push_back(c.get());
    if (campos.empty()) return;

    // The company form keeps these under the administrator; read now, so that a change made
    // since the start prints.
    QHash<QString, QString> items;
    // An open auxiliary transaction is committed so that the guard below starts a fresh one and
    // sees changes committed since.
    if (conexion.TransaccionAuxiliar.active()) conexion.TransaccionAuxiliar.commit();
    {
        fb::TransactionGuard lectura(conexion.TransaccionAuxiliar);
        fb::Statement s(&conexion.DataFactu, &conexion.TransaccionAuxiliar);
        // Containing on the upper-cased code takes any item with EMPRESA anywhere in its name, in
        // any case.
        s.setSql(QStringList{QStringLiteral("select CodigoItem, ValorItem from Configuracion"),
                             QStringLiteral("where Usuario = 'SYSDBA'"),
                             QStringLiteral("  and Upper( CodigoItem ) containing 'EMPRESA'")});
        // Keys are trimmed and upper-cased to match the table's item names. When two rows give the
        // same key, the later replaces the earlier.
        for (s.execQuery(); !s.eof(); s.next())
            items.insert(s.field(0).asString().trimmed().toUpper(), s.field(1).asString().trimmed());
        // The statement is closed before the guard ends the transaction it runs on.
        s.close();
    }
    // The value goes in as the item's text: no data source has these columns.
    for (TGetCampo* c : campos) {
        // Never null here: only fields whose names the table knows were gathered.
        const DatoEmpresa& d = *BuscaDatoEmpresa(c->Nombre);
        QStringList partes;
        for (const char* item : d.items)
            if (const QString v = items.value(QLatin1String(item)); !v.isEmpty()) partes << v;
        QString texto = partes.join(u' ');
        // A caption is added only when some item had a value, so an empty company field prints
        // nothing rather than "Fax: ".
        if (!texto.isEmpty()) texto.prepend(QString::fromUtf8(d.rotulo));
        c->TipoObjeto = toTexto;
        c->Textos = texto;
        c->SetTipoPicture(tpSinPicture);
    }
}

}  // namespace

// IncluirAlbaranes and OrdenarLineas start as default TextoLimitado values.
DisenosFactu::DisenosFactu(ConexionFactu& Conexion, ConjuntosFactu& Conjuntos)
    : IncluirContenedores(QStringLiteral("No")), ProteccionDatos(QStringLiteral("No")), conexion_(Conexion),
      conjuntos_(Conjuntos) {}

// Kinds 0 and 3 share the Factura design. Any kind not listed (e.g. 6, 7, 10, 13) gives an empty
// name, which CargaDisenoDocumento treats as no design.
QString DisenosFactu::NombreDocumentoDiseno(quint8 Documento) {
    switch (Documento) {
        case 0:
        case 3: return QStringLiteral("Factura");
        case 1: return QStringLiteral("Albaran");
        case 2: return QStringLiteral("Pedido");
        case 4: return QStringLiteral("Recibo");
        case 5: return QStringLiteral("Ticket");
        case 8: return QStringLiteral("Talón");
        case 9: return QStringLiteral("Pagaré");
        case 11: return QStringLiteral("CartaPago");
        case 12: return QStringLiteral("Orden");
        case 14: return QStringLiteral("Carta347");
        case 15: return QStringLiteral("Presupuesto");
        case 16: return QStringLiteral("OrdenReparacion");
        case 17: return QStringLiteral("Proforma");
        case 18: return QStringLiteral("Reserva");
        case 19: return QStringLiteral("OrdenProduccion");
        case 20: return QStringLiteral("Tercero");
        default: return QString();
    }
}

// Kind 3 is left out although 0 is, so a kind 3 print loads the Factura design and page items but
// no design options. Kinds 8, 9, 11, 12, 16, 17 and 18 get none either.
QString DisenosFactu::NombreOpcionesDiseno(quint8 Documento) {
    switch (Documento) {
        case 0:
        case 1:
        case 2:
        case 4:
        case 5:
        case 14:
        case 15:
        case 19:
        case 20: return NombreDocumentoDiseno(Documento);
        default: return QString();
    }
}

void DisenosFactu::CargaDisenoDocumento(const QString& Genero, qint16 Formato, quint8 Documento, TIBReportDocGet& Report,
                                    bool& Existe) {
    Existe = true;
    // Cleared first so that a missing design never leaves items of an earlier load behind.
    Report.GetCamposCabecera.Clear();
    Report.GetCamposLinea.Clear();
    Report.GetCamposPie.Clear();

    const QString documento = NombreDocumentoDiseno(Documento);
    // A kind without a name has no design; nothing goes to the server for it.
    if (documento.isEmpty()) {
        Existe = false;
        return;
    }

    // A transaction left open by an earlier read is committed so that each part's guard starts its
    // own.
    if (conexion_.TransaccionAuxiliar.active()) conexion_.TransaccionAuxiliar.commit();
    // Runs one part in a read of its own; false when it has no rows. A failure inside the part
    // goes to the print command: a document is never printed from half a design.
    const auto parte = [&](const QString& nombre, const auto& cadaFila) {
        fb::TransactionGuard lectura(conexion_.TransaccionAuxiliar);
        try {
            // SQLAuxiliar is shared by the module, so its transaction and text are set again for
            // every part instead of relying on an earlier use.
            conexion_.SQLAuxiliar.setTransaction(&conexion_.TransaccionAuxiliar);
            conexion_.SQLAuxiliar.setSql(SelectDiseno);
            conexion_.SQLAuxiliar.param(QStringLiteral("InGenero")).setString(Genero);
            conexion_.SQLAuxiliar.param(QStringLiteral("InFormato")).setInteger(Formato);
            conexion_.SQLAuxiliar.param(QStringLiteral("InDocumento")).setString(documento);
            conexion_.SQLAuxiliar.param(QStringLiteral("InParte")).setString(nombre);
            conexion_.SQLAuxiliar.execQuery();
            // A part without rows returns false without calling cadaFila.
            if (conexion_.SQLAuxiliar.eof()) return false;
            for (; !conexion_.SQLAuxiliar.eof(); conexion_.SQLAuxiliar.next()) cadaFila(conexion_.SQLAuxiliar);
            conexion_.SQLAuxiliar.close();
        } catch (const fb::Error& e) {
            conexion_.SQLAuxiliar.close();
            qCWarning(lcModulos) << "Parte" << nombre << "del diseño" << documento << Genero << Formato
                                 << "sin leer:" << e.what();
            // Rethrown after logging so that the failure reaches the print command; the guard then
            // rolls back the read.
            throw;
        }
        return true;
    };

    // Parts are read as header, lines, footer, and reading stops at the first missing one. Items
    // of parts already read stay in Report; later parts are not queried; company data, page items
    // and options are not loaded.
    const bool cabecera = parte(QStringLiteral("Cabeceras"), [&](const fb::Statement& s) {
        TGetCampoCabecera& campo = Report.GetCamposCabecera.Add();
        LlenaCampo(campo, campo.ListaCamposCabecera, s);
        PonObjeto(campo, s, Parte::Cabecera);
        // The period rule touches header texts only, not line or footer texts.
        if (Texto(s, "Objeto") == QLatin1String("Texto")) campo.Textos = TextoCabecera(campo.Textos);
    });
    if (!cabecera) {
        Existe = false;
        return;
    }

    const bool lineas = parte(QStringLiteral("Lineas"), [&](const fb::Statement& s) {
        TGetCampoLinea& campo = Report.GetCamposLinea.Add();
        LlenaCampo(campo, campo.ListaCamposLinea, s);
        PonObjeto(campo, s, Parte::Linea);
        // Free-text lines of the body print where the description does.
        if (EsColumnaVirtual(campo.Nombre)) {
            // Each matching row overwrites these settings, so the last such column in Linea,
            // Columna order decides. E.g. Izquierda 40 and Derecha 540 give AnchoLineaVirtual 500.
            Report.PonColumnaLineaVirtual(campo.Columna);
            Report.ColumnaLineaVirtualPixels = static_cast<quint16>(campo.Coordenadas.Izquierda);
            Report.AnchoLineaVirtual =
                static_cast<quint16>(campo.Coordenadas.Derecha - campo.Coordenadas.Izquierda);
        }
    });
    // Cheques and promissory notes may have no lines.
    if (!lineas && Documento != 8 && Documento != 9) {
        Existe = false;
        return;
    }

    const bool pie = parte(QStringLiteral("Pie"), [&](const fb::Statement& s) {
        TGetCampoPie& campo = Report.GetCamposPie.Add();
        LlenaCampo(campo, campo.ListaCamposPie, s);
        PonObjeto(campo, s, Parte::Pie);
    });
    if (!pie) {
        Existe = false;
        return;
    }

    // Company data are set only once all three parts are in, since they search header and footer
    // items. The page and option readers then open reads of their own.
    PonDatosEmpresa(conexion_, Report);
    CargaPaginaDiseno(Genero, Formato, Documento, Report);
    CargaOpcionesDiseno(Genero, Formato, Documento, Report);
}

namespace {

// Runs the "Configuracion" rows of a design through cadaFila, on the auxiliary transaction,
// which it leaves rolled back whatever happens; errors reach the caller. The statement is the one
// the design's parts are read with, the same text, so that a print prepares it once, not per read.
template <class F>
void RecorreConfiguracion(fb::Statement& s, fb::Transaction& tr, const QString& Genero, qint16 Formato,
                          const QString& documento, F&& cadaFila) {
    // A transaction left open is committed so that the guard begins a new one.
    if (tr.active()) tr.commit();
    fb::TransactionGuard lectura(tr);
    s.setTransaction(&tr);
    s.setSql(SelectDiseno);
    try {
        s.param(QStringLiteral("InGenero")).setString(Genero);
        s.param(QStringLiteral("InDocumento")).setString(documento);
        s.param(QStringLiteral("InFormato")).setInteger(Formato);
        s.param(QStringLiteral("InParte")).setString(QStringLiteral("Configuracion"));
        // Each row is handed to cadaFila while the statement still stands on it.
        for (s.execQuery(); !s.eof(); s.next()) cadaFila(s);
    } catch (...) {
        // The statement is kept for the next part: closed before the failure goes on to the caller.
        s.close();
        throw;
    }
    s.close();
}

}  // namespace

// Page items are Configuracion rows whose Objeto names the setting: numbers come from Ancho, the
// paper from Texto. E.g. Objeto "AlturaPaginaFilas" with Ancho "66" sets LineasPagina to 66.
// Unknown Objeto values are ignored, and a setting without a row keeps what Report had.
void DisenosFactu::CargaPaginaDiseno(const QString& Genero, qint16 Formato, quint8 Documento, TIBReportDocGet& Report) {
    const QString documento = NombreDocumentoDiseno(Documento);
    if (documento.isEmpty()) return;
    RecorreConfiguracion(conexion_.SQLAuxiliar, conexion_.TransaccionAuxiliar, Genero, Formato, documento, [&](const fb::Statement& s) {
        const QString item = Texto(s, "Objeto");
        const int valor = Entero(s, "Ancho");
        if (item == QLatin1String("AlturaPaginaPixels"))
            Report.AltoPaginaPixels = valor;
        else if (item == QLatin1String("AlturaPaginaFilas"))
            Report.LineasPagina = static_cast<quint16>(valor);
        else if (item == QLatin1String("PrimeraLineas"))
            Report.Lineas1Cuerpo = static_cast<quint16>(valor);
        else if (item == QLatin1String("UltimaLineas"))
            Report.LineasUCuerpo = static_cast<quint16>(valor);
        else if (item == QLatin1String("AnchuraColumnas"))
            Report.ColumnasPagina = static_cast<quint16>(valor);
        else if (item == QLatin1String("PapelImpresora"))
            Report.PapelImpresora = TIBFunciones::NombreToPapel(Texto(s, "Texto"));
    });
}

// Options go to this object and, for Acumular, to the sales options record OpVentas() returns, not
// to Report. Values are trimmed. Nothing is reset first, so an option absent from this design
// keeps the value of an earlier load.
void DisenosFactu::CargaOpcionesDiseno(const QString& Genero, qint16 Formato, quint8 Documento,
                                   TIBReportDocGet& /*Report*/) {
    const QString documento = NombreOpcionesDiseno(Documento);
    // Empty for kinds without options, e.g. 3, and then nothing is read.
    if (documento.isEmpty()) return;
    RecorreConfiguracion(conexion_.SQLAuxiliar, conexion_.TransaccionAuxiliar, Genero, Formato, documento, [&](const fb::Statement& s) {
        const QString item = Texto(s, "Objeto");
        const QString valor = Texto(s, "Texto").trimmed();
        if (item == QLatin1String("IncluirAlbaranes"))
            IncluirAlbaranes = valor;
        else if (item == QLatin1String("Acumular"))
            OpVentas().AcumularLV = valor;
        else if (item == QLatin1String("OrdenarLineas"))
            OrdenarLineas = valor;
        else if (item == QLatin1String("IncluirContenedores"))
            IncluirContenedores = valor;
        else if (item == QLatin1String("ProteccionDatos"))
            ProteccionDatos = valor;
    });
}

void DisenosFactu::AsignaComponenteCabecera(FuenteDatos& Fuente, TIBReportDocGet& Report) {
    // A source without a dataset ties nothing.
    const fb::DataSet* conjunto = Fuente.dataSet();
    if (!conjunto) return;
    const QString nombre = conjunto->objectName();
    // Only header items are tied, and every matching item gets the same source. Items whose names
    // do not match keep their previous source.
    for (const auto& campo : Report.GetCamposCabecera)
        if (campo->ListaNombreFuente == nombre) campo->ListaFuente = &Fuente;
}
