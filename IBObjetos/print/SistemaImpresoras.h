// The printers of the workstation, as the printing engines see them: a list of names with the
// application's current one, their pages, raw bytes for matrix and ticket printers, and the
// system's print dialog. The program installs the CUPS implementation at start; tests install
// ImpresorasPrueba, so that no test needs a real printer.
#pragma once

#include <QByteArray>
#include <QSize>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QWidget;
class TDocumentoImpreso;

class SistemaImpresoras {
public:
    virtual ~SistemaImpresoras() = default;

    virtual QStringList Impresoras() const = 0;
    // The application's printer, an index of Impresoras(); -1 when there is none.
    virtual int Actual() const = 0;
    virtual void PonActual(int indice) = 0;
    QString NombreActual() const;
    // Where raw bytes for the printer go: its CUPS queue, or a device file path.
    virtual QString Puerto(int indice) const = 0;
    // The printable page in page units (1/100 inch).
    virtual QSize TamanoPagina(int indice) const = 0;
    // Pages desde to hasta (from 0; -1: the last) on the printer, as one job.
    virtual bool ImprimePaginas(int indice, const TDocumentoImpreso& documento, int desde,
                                int hasta, QString* error) = 0;
    // Raw bytes to a queue or a device file, as one job.
    virtual bool EnviaRaw(const QString& destino, const QByteArray& datos, QString* error) = 0;
    // The system's print dialog for the printer; true when accepted (the user may pick another,
    // which becomes the current one).
    virtual bool Configura(QWidget* padre) = 0;
};

// The printers of CUPS through Qt Print Support.
class ImpresorasCups : public SistemaImpresoras {
public:
    ImpresorasCups();
    QStringList Impresoras() const override;
    int Actual() const override;
    void PonActual(int indice) override;
    QString Puerto(int indice) const override;
    QSize TamanoPagina(int indice) const override;
    bool ImprimePaginas(int indice, const TDocumentoImpreso& documento, int desde, int hasta,
                        QString* error) override;
    bool EnviaRaw(const QString& destino, const QByteArray& datos, QString* error) override;
    bool Configura(QWidget* padre) override;

private:
    QStringList nombres_;
    int actual_ = -1;
};

// A printer list of the test's choice that keeps every job.
class ImpresorasPrueba : public SistemaImpresoras {
public:
    explicit ImpresorasPrueba(QStringList nombres = {QStringLiteral("Laser Oficina")},
                              int actual = 0);

    struct Trabajo {
        QString impresora;
        int paginas = 0;
        QStringList textos;  // every text of the pages printed, in order
    };
    std::vector<Trabajo> Trabajos;
    struct EnvioRaw {
        QString destino;
        QByteArray datos;
    };
    std::vector<EnvioRaw> Envios;
    QSize Pagina{827, 1169};
    bool AceptaConfiguracion = true;
    int ConfiguracionesPedidas = 0;

    QStringList Impresoras() const override { return nombres_; }
    int Actual() const override { return actual_; }
    void PonActual(int indice) override;
    QString Puerto(int indice) const override;
    QSize TamanoPagina(int) const override { return Pagina; }
    bool ImprimePaginas(int indice, const TDocumentoImpreso& documento, int desde, int hasta,
                        QString* error) override;
    bool EnviaRaw(const QString& destino, const QByteArray& datos, QString* error) override;
    bool Configura(QWidget* padre) override;

private:
    QStringList nombres_;
    int actual_;
};
