// Whether the frame the page is shown in lets it use a feature ("fullscreen", "screen-wake-lock",
// "clipboard-write", "web-share"). Another site's frame may forbid them: the page then hides
// the control rather than have it fail (and the browser log the refusal).
export function permitted(feature) {
  const policy = document.permissionsPolicy ?? document.featurePolicy;
  return !policy || !policy.features().includes(feature) || policy.allowsFeature(feature);
}
