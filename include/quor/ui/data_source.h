// SPDX-License-Identifier: MIT
#pragma once

// The data source: the one place where data-aware controls (grids, navigators) meet a
// dataset. Controls link to the source, not to the dataset, so that replacing the
// source's dataset moves every attached control at once.

#include <vector>

#include <quor/export.h>
#include <quor/db/dataset.h>
#include <quor/rtl/component.h>

namespace quor {

class TDataSource;

// A data link that follows whatever dataset its data source currently links. Controls
// derive from it and override the TDataLink notices they care about.
class QUOR_EXPORT TSourceDataLink : public TDataLink {
 public:
  TSourceDataLink() = default;
  ~TSourceDataLink() override;
  TSourceDataLink(const TSourceDataLink&) = delete;
  TSourceDataLink& operator=(const TSourceDataLink&) = delete;

  TDataSource* DataSource() const { return source_; }
  void SetDataSource(TDataSource* source);
  // The link has a dataset and the dataset is open.
  bool Active() const { return DataSet() != nullptr && DataSet()->Active(); }

  // The source now links another dataset, or none (after it or the source went away).
  virtual void LinkChanged() {}

 private:
  friend class TDataSource;
  void Follow();  // attaches to the source's current dataset
  TDataSource* source_ = nullptr;
};

class QUOR_EXPORT TDataSource : public TComponent {
 public:
  explicit TDataSource(TComponent* owner = nullptr);
  ~TDataSource() override;

  TDataSet* DataSet() const { return dataSet_; }
  void SetDataSet(TDataSet* dataSet);

  void Notification(TComponent* component, TOperation operation) override;

 private:
  friend class TSourceDataLink;
  void Retarget(TDataSet* dataSet);

  TDataSet* dataSet_ = nullptr;
  std::vector<TSourceDataLink*> links_;
};

}  // namespace quor
