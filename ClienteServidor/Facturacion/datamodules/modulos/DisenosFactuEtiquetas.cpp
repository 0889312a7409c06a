// Loading a stored label design into the label printer: one item per design row, then the sheet
// settings the design has.
#include <vector>

#include "ClienteServidor/Facturacion/datamodules/modulos/RegistroModulos.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/DisenosFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConexionFactu.h"
#include "ClienteServidor/Facturacion/datamodules/modulos/ConjuntosFactu.h"
#include "IBObjetos/core/TIBFunciones.h"
#include "IBObjetos/db/Error.h"
#include "IBObjetos/db/TransactionGuard.h"
#include "IBObjetos/print/TIBReportEtiGet.h"

namespace {

QString Texto(const fb::Statement& s, const char* columna) { return s.field(QString::fromLatin1(columna)).asString(); }

int Entero(const fb::Statement& s, const char* columna) { return TIBFunciones::TextoToEntero(Texto(s, columna)); }

// One row as a label item: as a header item of a document design, without decimals and without
// the period rule of header texts.
void LlenaCampo(TGetCampoEtiqueta& campo, const fb::Statement& s) {
    campo.Ancho = static_cast<quint16>(Entero(s, "Ancho"));
    campo.Linea = static_cast<quint16>(Entero(s, "Linea"));
    campo.Columna = static_cast<quint16>(Entero(s, "Columna"));
    campo.Coordenadas.Izquierda = static_cast<qint16>(Entero(s, "Izquierda"));
    campo.Coordenadas.Arriba = static_cast<qint16>(Entero(s, "Arriba"));
    campo.Coordenadas.Derecha = static_cast<qint16>(Entero(s, "Derecha"));
    campo.Coordenadas.Abajo = static_cast<qint16>(Entero(s, "Abajo"));
    campo.ListaNombreFuente = Texto(s, "TablaFuente");
    campo.Nombre = Texto(s, "NombreCampo");
    campo.ListaCamposEtiqueta = campo.Nombre;
    campo.SetTipoPicture(TIBFunciones::NombreToPicture(Texto(s, "TipoPicture")));
    // After the picture, so that the row's own justification wins.
    campo.Justificado = TIBFunciones::NombreToJustificado(Texto(s, "Justificado"));
    campo.Fuente.Name = Texto(s, "FontName");
    campo.Fuente.Size = Entero(s, "FontSize");
    campo.Fuente.Style = TIBFunciones::TextoToEstilo(Texto(s, "FontStyle"));
    campo.Fuente.Color = Entero(s, "Color");
    campo.EpsonAncho = TIBFunciones::NombreToEpsonAncho(Texto(s, "EpsonAncho"));
    campo.EpsonEstilo = TIBFunciones::NombreToEpsonEstilo(Texto(s, "EpsonEstilo"));

    const QString objeto = Texto(s, "Objeto");
    const auto conTexto = [&](TTipoObjeto tipo) {
        campo.TipoObjeto = tipo;
        campo.Texto = Texto(s, "Texto");
        campo.SetTipoPicture(tpSinPicture);
    };
    if (objeto == QLatin1String("Campo Tabla")) {
        campo.TipoObjeto = toCampo;
    } else if (objeto == QLatin1String("Texto")) {
        conTexto(toTexto);
    } else if (objeto == QLatin1String("Grafico")) {
        conTexto(toGrafico);
    } else if (objeto == QLatin1String("Cuadro")) {
        campo.TipoObjeto = toCuadro;
        campo.Coordenadas.PintaCuadro = TIBFunciones::NombreToCuadro(Texto(s, "CuadroEstilo"));
        campo.Coordenadas.Lapiz = static_cast<qint16>(Entero(s, "CuadroLapiz"));
        campo.Coordenadas.Sombra = static_cast<qint16>(Entero(s, "CuadroSombra"));
    }
}

// The sheet setting a row names by its Objeto, if any; the value is the row's Texto.
void AplicaAjuste(TIBReportEtiGet& Report, const QString& objeto, const QString& valor) {
    const int entero = TIBFunciones::TextoToEntero(valor);
    if (objeto == QLatin1String("EtiquetaHorizontal"))
        Report.EtiquetaHorizontal = static_cast<quint16>(entero);
    else if (objeto == QLatin1String("EtiquetaVertical"))
        Report.EtiquetaVertical = static_cast<quint16>(entero);
    else if (objeto == QLatin1String("EtiquetaLinea"))
        Report.EtiquetaLinea = entero;
    else if (objeto == QLatin1String("EtiquetaColumna"))
        Report.EtiquetaColumna = entero;
    else if (objeto == QLatin1String("PapelImpresora"))
        Report.PapelImpresora = TIBFunciones::NombreToPapel(valor);
    else if (objeto == QLatin1String("CodigoBarras"))
        Report.SetCodigoBarras(valor);
    else if (objeto == QLatin1String("Margen"))
        Report.Margen = static_cast<quint16>(entero);
}

}  // namespace

QString DisenosFactu::NombreDocumentoEtiqueta(quint8 Tipo) {
    switch (Tipo) {
        case 6: return QStringLiteral("EtiArticulo");
        case 13: return QStringLiteral("EtiCliente");
        default: return QString();
    }
}

void DisenosFactu::CargaDisenoEtiqueta(const QString& Genero, qint16 Formato, quint8 Tipo, TIBReportEtiGet& Report,
                                   bool& Existe) {
    Existe = true;
    Report.GetCamposEtiqueta.Clear();
    const QString documento = NombreDocumentoEtiqueta(Tipo);
    // A kind without a name has no design; nothing goes to the server for it.
    if (documento.isEmpty()) {
        Existe = false;
        return;
    }

    // A failure goes to the print command: no label is printed from half a design.
    fb::Statement& q = conjuntos_.FDisenosDocumentos.IBSQLInterno;
    try {
        conjuntos_.FDisenosDocumentos.PreparaSQL();
        fb::TransactionGuard lectura(conjuntos_.FDisenosDocumentos.TRSQLInterno);
        q.setSql(QStringList{QStringLiteral("Select * From DisenosDocumentos"),
                             QStringLiteral("Where Genero = :InGenero and Formato = :InFormato and Documento = "
                                            ":InDocumento"),
                             QStringLiteral("Order By Linea, Columna")});
        q.param(QStringLiteral("InGenero")).setString(Genero);
        q.param(QStringLiteral("InFormato")).setInteger(Formato);
        q.param(QStringLiteral("InDocumento")).setString(documento);
        q.execQuery();
        if (q.eof()) {
            Existe = false;
            return;
        }
        // Settings apply once every row is an item, in the rows' order.
        std::vector<std::pair<QString, QString>> ajustes;
        for (; !q.eof(); q.next()) {
            LlenaCampo(Report.GetCamposEtiqueta.Add(), q);
            ajustes.emplace_back(Texto(q, "Objeto"), Texto(q, "Texto"));
        }
        for (const auto& [objeto, valor] : ajustes) AplicaAjuste(Report, objeto, valor);
    } catch (const fb::Error& e) {
        qCWarning(lcModulos) << "Diseño de etiqueta" << documento << Genero << Formato << "sin leer:" << e.what();
        throw;
    }
}
