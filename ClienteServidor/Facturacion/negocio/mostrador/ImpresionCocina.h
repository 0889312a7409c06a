// Kitchen and bar notes: the lines of a table not sent yet whose article belongs to printer 1 to
// 6 (Articulos.Metros), printed on that printer in its kind (plain text through the raw printer,
// ticket or wide graphic through the print layer) and then marked sent (Tickets.Cocina "Si"), or,
// with a kitchen computer, a notice in Mensajes. The table operations of the kitchen page too.
#pragma once

#include <QDateTime>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "ClienteServidor/Facturacion/negocio/mostrador/ClientesFinTicket.h"

namespace fb {
class Attachment;
}
class TDocumentoImpreso;

namespace ImpresionCocina {

struct TLineaCocina {
    double Primario = 0;
    QString Articulo, Denominacion;
    double Unidades = 0;
    std::array<QString, 5> Complementos;
};

enum class TipoImpresora { Texto, Ticket, Ancha };
TipoImpresora Tipo(const QString& ValorTipo);  // "Grafica,Ancha", "Grafica,Ticket", other

// A configuration item by name in any letter case, of any user; empty when absent.
QString ValorConfiguracion(fb::Attachment& db, const QString& Item);
// The kitchen computer: the first item whose name contains "OrdenadorCocina".
QString OrdenadorCocina(fb::Attachment& db);

int CuentaPendientes(fb::Attachment& db, int Impresora, qint32 Mesa);
std::vector<TLineaCocina> Pendientes(fb::Attachment& db, int Impresora, qint32 Mesa);
void MarcaEnviada(fb::Attachment& db, double Primario);

// The note's title: the seventh item of the table's map entry and its number in two digits, for a
// table below 100; "Tele-Venta: " and the number above 100; empty at 100.
QString EtiquetaMesa(const QString& ValorMesaTactil, qint32 Mesa);
QString Etiqueta(fb::Attachment& db, qint32 Mesa);

// The text note as the printer gets it, before its code page: a first empty line, the byte 15 and
// the company, date and time, title, 42 asterisks, the lines with their complements, 10 empty
// lines; each line ended by CR LF.
QString TextoNota(const QString& Empresa, const QDateTime& FechaHora, const QString& Etiqueta,
                  const std::vector<TLineaCocina>& Lineas);
QString Unidades(double u);

// The graphic notes drawn on a document of the page size given (page units).
void DibujaTicket(TDocumentoImpreso& d, const QString& Fuente, const QString& Etiqueta, const QDate& Hoy,
                  const std::vector<TLineaCocina>& Lineas);
void DibujaAncha(TDocumentoImpreso& d, const QString& Etiqueta, const QDate& Hoy,
                 const std::vector<TLineaCocina>& Lineas);

// The text destination of a printer name: the relay's spool file for a "TERMINAL" printer, the
// port of a name ending in "COM1" or "USB001", "LPT1" for no name, otherwise the name itself;
// then through the port settings (ImpresoraProcesos::DispositivoPuerto).
struct TDestinoTexto {
    QString Destino;
    bool Terminal = false;
};
TDestinoTexto DestinoTexto(const QString& NombreImpresora);

// What a press needs beyond the database.
struct TEntornoCocina {
    QString Empresa;
    qint32 Usuario = 0;
    // The relay of a "TERMINAL" printer's spool file, and the paper cut ("CortePapelTPV" "Si").
    std::function<void()> EnviaTerminal, CortaPapel;
};

enum class Resultado { NadaPendiente, Impreso, Aviso, Fallo };
struct TResultado {
    Resultado Estado = Resultado::NadaPendiente;
    int Lineas = 0;  // lines marked sent
    QString Error;
};

// The press of printer n: a notice with a kitchen computer, the note otherwise. A failed print
// marks nothing and says why in Error; the lines stay pending for the next press.
TResultado ImprimeCocina(fb::Attachment& db, int Impresora, qint32 Mesa, const TEntornoCocina& Entorno);
TResultado ImprimeNotaCocina(fb::Attachment& db, int Impresora, qint32 Mesa, const TEntornoCocina& Entorno);
void EnviaMensajeCocina(fb::Attachment& db, qint32 Usuario, const QString& Ordenador);

// "Desmarcar Nota Cocina": every line of the open ticket to be sent again.
void Desmarca(fb::Attachment& db, const ClientesFinTicket::TFilasTicket& Filas);
// The complements page: the open ticket's lines, and one line's five complements written.
std::vector<TLineaCocina> LineasTicket(fb::Attachment& db, const ClientesFinTicket::TFilasTicket& Filas);
void GrabaComplementos(fb::Attachment& db, double Primario, const std::array<QString, 5>& Complementos);

}  // namespace ImpresionCocina
