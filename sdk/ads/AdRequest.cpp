/*
 * Turns an ad request and the request configuration into JSON objects, so that the local ad
 * service can write them into its log.
 */
#include "sdk/ads/AdRequest.h"

namespace sdk::ads {

nlohmann::json ToJson(const AdRequest& request) {
  return {{"keywords", request.keywords}, {"extras", request.extras}};
}

nlohmann::json ToJson(const RequestConfiguration& c) {
  return {{"tagForChildDirectedTreatment", c.tagForChildDirectedTreatment},
          {"tagForUnderAgeOfConsent", c.tagForUnderAgeOfConsent},
          {"maxAdContentRating", c.maxAdContentRating}};
}

}  // namespace sdk::ads
