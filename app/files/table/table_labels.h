// The captions and type names a table is written with and read by: 8-bit
// texts of the table library's records, made from the text table and freed
// with their holders.
#pragma once

#include <QString>
#include <vector>

#include "zktable.h"

namespace zk {

// The 18 row captions of a written table.
class CsvSaveLabels {
 public:
  CsvSaveLabels();
  ~CsvSaveLabels();
  CsvSaveLabels(const CsvSaveLabels&) = delete;
  CsvSaveLabels& operator=(const CsvSaveLabels&) = delete;
  const CsvLabels* get() const { return &labels_; }

 private:
  CsvLabels labels_{};
};

// The labels one imported curve starts with: "No Title", the present date
// and time, the description caption; the reader fills in what the table
// holds.
class CsvImportLabels {
 public:
  CsvImportLabels();
  ~CsvImportLabels();
  CsvImportLabels(const CsvImportLabels&) = delete;
  CsvImportLabels& operator=(const CsvImportLabels&) = delete;
  CsvLabels* get() { return &labels_; }
  QString text(int row) const;
  // The day number of the curve: the table's own date and time
  // (`CsvTableDay`); the present moment itself when the table held none,
  // so that it never goes through the user's date text. 0 when the table's
  // texts name no real date or time.
  double date() const;

 private:
  CsvLabels labels_{};
  double now_ = 0;
  QString nowDate_, nowTime_;
};

// The Type words of the groups.
class CsvTypeNameTexts {
 public:
  CsvTypeNameTexts();
  ~CsvTypeNameTexts();
  CsvTypeNameTexts(const CsvTypeNameTexts&) = delete;
  CsvTypeNameTexts& operator=(const CsvTypeNameTexts&) = delete;
  const CsvTypeNames* get() const { return &names_; }

 private:
  CsvTypeNames names_{};
};

// One entry per window of the list; a spectrum's labels filled, the other
// entries empty.
class CsvSpectrumLabelList {
 public:
  explicit CsvSpectrumLabelList(const std::vector<bool>& spectra);
  ~CsvSpectrumLabelList();
  CsvSpectrumLabelList(const CsvSpectrumLabelList&) = delete;
  CsvSpectrumLabelList& operator=(const CsvSpectrumLabelList&) = delete;
  const CsvSpectrumLabels* get() const { return entries_.data(); }

 private:
  std::vector<CsvSpectrumLabels> entries_;
};

}  // namespace zk
