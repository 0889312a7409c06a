// The picture store (table Graficos), the saved grid layouts and the generated pictures.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class TComponeImagenes;
class TIBDataGet;
struct TGrafico;
struct TRegistroAp;
struct TREMail;

class GraficosProcesos {
public:
    // Reads and writes through the statement of the pictures dataset; a stored picture carries
    // the user of the company record.
    GraficosProcesos(TIBDataGet& FGraficos, const TRegistroAp& Ap);
    GraficosProcesos(const GraficosProcesos&) = delete;
    GraficosProcesos& operator=(const GraficosProcesos&) = delete;

    // ---- Picture store: table Graficos, one row per object, addressed by its kind and its
    // owner's key (a pair may hold several rows; readers take the first stored). No routine lets
    // a database or file error out: each ends its transaction and answers false.

    // A stored picture (JPEG, bitmap or PNG) goes to Grafico, Tipo receives its format ("JPG",
    // "BMP", "PNG") and NombreFichero becomes empty. Any other object is written to the temporary
    // folder under the base name it was stored with (never into another folder), NombreFichero
    // receives that name, Grafico is emptied and Tipo becomes empty. With no row, or a file that
    // cannot be written, the outputs are left as they were and the answer is false.
    bool LeeGrafico(const QString& TipoGrafico, const QString& Descripcion, std::unique_ptr<TGrafico>& Grafico,
                    QString& Tipo, QString& NombreFichero);
    // Writes the stored bytes to Fichero, created or overwritten; no row: no file, false.
    bool ExtraeGrafico(const QString& TipoGrafico, const QString& Descripcion, const QString& Fichero);
    // The stored bytes as text lines in place of Memo's; no row: Memo is kept, false.
    bool LeeTextoGrafico(const QString& TipoGrafico, const QString& Descripcion, QStringList& Memo);
    // Stores the file under the pair, with its file name, the user and the day. Reemplaza first
    // deletes the pair's rows, in the same transaction. False, nothing changed, when the file
    // cannot be read or the database refuses.
    bool GrabaGrafico(const QString& TipoGrafico, const QString& Descripcion, bool Reemplaza, const QString& Fichero);
    // Deletes every row of the pair.
    bool BorraGrafico(const QString& TipoGrafico, const QString& Descripcion);

    // ---- Grid layouts: a grid's saved state, kind "PARRILLA" under the grid's fixed key, moved
    // through a file of fixed name in the temporary folder.

    // The file of a grid key ("BVENTASCABVENTAS" -> "ParrillaCabVentas.win"); empty for a key
    // that is not a layout grid's.
    static QString FicheroParrilla(const QString& Clave);
    // Stores the state in place of the grid's earlier one and says "Ajuste Parrilla Grabado
    // Satisfactoriamente ..." only once it is stored; otherwise an error box, and false.
    bool GrabaParrilla(const QString& Clave, const QByteArray& Estado);
    // The grid's stored state; false, Estado kept, when there is none (the grid keeps its
    // designed columns). A local copy left by an earlier run is deleted first, never read.
    bool LeeParrilla(const QString& Clave, QByteArray& Estado);
    // The main form's creation: the local copies of the document grids go, so only the database
    // copy lasts from one run to the next.
    static void BorraCopiasParrillas();

    // ---- Generated pictures, composed by the laboratory's hidden form, made on demand through
    // CreaHPrueba. The odontogram keeps the form for the next call; each attachment routine frees
    // it when done, and keeps it when the form's routine fails (the error reaches the caller).

    std::function<std::unique_ptr<TComponeImagenes>()> CreaHPrueba;
    std::shared_ptr<TComponeImagenes> HPrueba;

    // The chart with only the teeth of the two selections marked, saved to Fichero.
    void GeneraOdontograma(const QString& Fichero, const QString& PiezasA, const QString& PiezasB);
    // The payroll-receipt picture for Nombre, attached to the mail record.
    void AdjuntaReciboNomina(const QString& Nombre, TREMail& Correo);
    // The stored document picture of key Nombre, attached to the mail record.
    void AdjuntaDocumentoGrafico(const QString& Nombre, TREMail& Correo, bool Opcion);
    // The same, for the e-mail screen.
    void AdjuntaDocumentoCorreo(const QString& Nombre, TREMail& Correo);

private:
    TIBDataGet& graficos_;
    const TRegistroAp& ap_;
};
