// Answers, off the page's main thread, whether this browser's encoders take the settings it is
// sent (encode.js): Chromium's answer for a video encoder holds the thread that asks for tens
// of milliseconds, which the page's start would otherwise wait for. A worker without the
// encoders answers null, and the page asks for itself.
'use strict';
onmessage = async ({ data: { video, audio } }) => {
  if (typeof VideoEncoder !== 'function' || typeof AudioEncoder !== 'function') {
    postMessage(null);
    return;
  }
  try {
    const answers = await Promise.all([VideoEncoder.isConfigSupported(video),
                                       ...audio.map((c) => AudioEncoder.isConfigSupported(c))]);
    postMessage(answers.every((answer) => answer.supported));
  } catch {
    postMessage(false);
  }
};
