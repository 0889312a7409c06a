// The company data form "Mantenimiento Empresas": name, tax data, address, mail servers, SMS
// account, tax office and activity epigraphs, attorneys, natural person and scanned papers of
// the open company, as items of "Configuracion". Two modes, chosen by the opener: the standard
// company page with its continuation pages "Fiscales" and "Otros", or the laboratory page. The
// opener sets the edit mark, shows the mode's page and calls its load step; Ok writes back only
// a mode that was loaded. The rules are in ReglasEmpresas.
#pragma once

#include <QDialog>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "ClienteServidor/Facturacion/utilidades/ReglasEmpresas.h"

class QLabel;
class QGridLayout;
class QToolButton;
class TIBBoton;
class TIBEditGet;
class TIBPaginaControlGet;
class TIBXComboGet;
class VigilanteSalida;

class THEMPRESAS : public QDialog {
    Q_OBJECT
    Q_PROPERTY(int Edicion READ Edicion WRITE PonEdicion)
public:
    using Modo = ReglasEmpresas::Modo;

    explicit THEMPRESAS(QWidget* parent = nullptr);
    ~THEMPRESAS() override;

    ReglasEmpresas& Reglas() const { return *reglas_; }

    // The edit mark: without it Ok saves nothing.
    int Edicion() const { return edicion_; }
    void PonEdicion(int Edicion) { edicion_ = Edicion; }

    // ---- Components under the system's names.
    QLabel* LCabecera = nullptr;  // "Mantenimiento Datos Empresas"
    TIBPaginaControlGet* PEmpresa = nullptr;
    QWidget* TabDalmuro = nullptr;
    QWidget* TabFiscales = nullptr;
    QWidget* TabOtros = nullptr;
    QWidget* TabKestrima = nullptr;
    TIBEditGet* ENombreEmpresa = nullptr;
    TIBEditGet* ENombreEmpresaP = nullptr;
    TIBEditGet* EDominio = nullptr;
    TIBEditGet* EDominioP = nullptr;
    TIBEditGet* EPuertoPop3 = nullptr;
    TIBEditGet* EPuertoSMTP = nullptr;
    TIBEditGet* EPuertoPop3P = nullptr;
    TIBEditGet* EPuertoSmtpP = nullptr;
    TIBEditGet* EPasswordSMS = nullptr;
    TIBXComboGet* CAlmacenes = nullptr;
    TIBEditGet* ETributaria = nullptr;
    TIBXComboGet* CCodigos = nullptr;
    std::array<TIBEditGet*, 4> EClave{};
    std::array<TIBEditGet*, 4> EEpigrafe{};
    std::array<TIBXComboGet*, 4> CEpigrafes{};
    QLabel* LDocumento = nullptr;
    TIBXComboGet* CDocumento = nullptr;
    QToolButton* SBEscanearDocumento = nullptr;
    TIBBoton* BOk = nullptr;
    TIBBoton* BCancelar = nullptr;
    TIBBoton* BAvPag = nullptr;

    // Any item's control by its name ("EPop3"); null when there is none.
    QWidget* Control(const QString& Nombre) const;
    // The values the mode's controls show, and back.
    ReglasEmpresas::ValoresEmpresa LeeControles(Modo Modo) const;
    void PonControles(const ReglasEmpresas::ValoresEmpresa& Valores);
    bool Cargado(Modo Modo) const { return cargado_[Modo == Modo::Kestrima ? 1 : 0]; }
    QString PaginaActual() const;

    // The tax office and epigraph lists from "Admon.Tab" and "Epigrafe.Tab" of the folder (the
    // program's at creation).
    void CargaListas(const QString& Carpeta);

    // Ctrl+B in a list: the text to look for; false when the user gave none. An input box by
    // default; tests put their own.
    std::function<bool(QString& Texto)> PideTexto;
    // The utilities window of "Escanear Documento" runs through here; empty: exec().
    std::function<int(QDialog&)> EjecutaDialogo;
    int EjecutaModal(QDialog& Ventana);

    // ---- Handlers, callable without the window on screen.
    void BOkClick();
    void BAvPagClick();
    void SBEscanearDocumentoClick();
    void BuscaEnLista(TIBXComboGet* Lista);
    // The user chose the entry of a list: its code goes to the fields of its row.
    void EligeCodigo(int Indice);
    void EligeEpigrafe(int Fila, int Indice);

public slots:
    // The load steps of the openers.
    void CargaDalmuro();
    void CargaKestrima();

public:
    // Every close, Ok or not: the data module's company name and warehouses from the mode loaded.
    void done(int Resultado) override;

protected:
    bool eventFilter(QObject* Objeto, QEvent* Evento) override;

private:
    void CreaControles();
    QWidget* CreaControl(const ReglasEmpresas::ItemEmpresa& Item);
    QWidget* CreaPaginaDalmuro();
    QWidget* CreaPaginaFiscales();
    QWidget* CreaPaginaOtros();
    QWidget* CreaPaginaKestrima();
    void Fila(QGridLayout* Rejilla, const QString& Titulo, const QStringList& Controles);
    void Carga(Modo Modo);
    void MuestraPagina(QWidget* Pagina);
    void ActualizaEmpresa();
    template <class T>
    T* Como(const char* Nombre) const;

    std::unique_ptr<ReglasEmpresas> reglas_;
    std::map<QString, QWidget*> controles_;
    std::vector<ReglasEmpresas::EntradaTabla> admon_;
    std::vector<ReglasEmpresas::EntradaTabla> epigrafes_;
    int edicion_ = 0;
    bool cargado_[2] = {false, false};
    VigilanteSalida* vigilante_ = nullptr;
};

// Puts the form in the form registry under "THEMPRESAS".
void RegistraTHEMPRESAS();
