#include "services/core/instrument/instrument_model.h"

namespace zk {

ModelFamily ModelFamilyOf(InstrumentModel model) {
  switch (model) {
    case InstrumentModel::kM41:
    case InstrumentModel::kM42:
    case InstrumentModel::kM43:
      return ModelFamily::kM4x;
    case InstrumentModel::kR31C:
    case InstrumentModel::kR32C:
      return ModelFamily::kR3x;
    default:
      return model >= InstrumentModel::kP52 && model <= InstrumentModel::kP59Tomo ? ModelFamily::kP5x
                                                                                  : ModelFamily::kOlder;
  }
}

bool IsP5xOrR3x(InstrumentModel model) {
  const ModelFamily family = ModelFamilyOf(model);
  return family == ModelFamily::kP5x || family == ModelFamily::kR3x;
}

}  // namespace zk
