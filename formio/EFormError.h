#pragma once

#include <QString>
#include <stdexcept>

// A form description that cannot be read, or an object that cannot be written as one.
// what() reads "file:line:column: message" when the place is known, else just the message.
class EFormError : public std::runtime_error {
public:
    EFormError(const QString& fileName, int line, int column, const QString& message)
        : std::runtime_error(
              QStringLiteral("%1:%2:%3: %4")
                  .arg(fileName, QString::number(line), QString::number(column), message)
                  .toStdString()),
          m_fileName(fileName), m_line(line), m_column(column), m_message(message) {}
    explicit EFormError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}

    QString fileName() const { return m_fileName; }
    int line() const { return m_line; }     // 1-based; 0 when unknown
    int column() const { return m_column; } // 1-based, in bytes; 0 when unknown
    QString message() const { return m_message; }

private:
    QString m_fileName;
    int m_line = 0;
    int m_column = 0;
    QString m_message;
};
