// The window on the screen: scaled as one to the largest size that fits the viewport, never
// beyond its designed size, as the desktop's window shrinks on a small screen and keeps its size
// on a large one; placed in the middle on whole device pixels, so that at scale 1 every pixel is
// drawn as at the designed size.

export const designedWidth = 524;
export const designedHeight = 660;
// Below a quarter of a device pixel to a designed pixel the window is no longer legible: a smaller
// viewport gets a window that does not fit, and the page scrolls to it.
const smallestDeviceScale = 0.25;

export function windowScale(viewportWidth, viewportHeight, ratio) {
  const fitting = Math.min(1, viewportWidth / designedWidth, viewportHeight / designedHeight);
  return Math.max(fitting, smallestDeviceScale / ratio);
}

// Keeps the element fitted, and calls onFit(scale, ratio) at the start and whenever the scale or
// the device-pixel ratio changes: on a resize, a rotation, a zoom, a move to another screen.
// Answers a function that fits it again at once, for a caller that cannot wait for an event.
export function keepFitted(element, watched, onFit) {
  const root = document.documentElement;
  let fitted = {};
  function fit() {
    const ratio = window.devicePixelRatio || 1;
    const width = root.clientWidth;
    const height = root.clientHeight;
    const scale = windowScale(width, height, ratio);
    // The free space on either side, rounded to whole device pixels.
    const offset = (free) => Math.max(0, Math.round((free / 2) * ratio)) / ratio;
    const left = offset(width - designedWidth * scale);
    const top = offset(height - designedHeight * scale);
    if (fitted.scale === scale && fitted.ratio === ratio && fitted.left === left && fitted.top === top)
      return;
    const rescaled = fitted.scale !== scale || fitted.ratio !== ratio;
    fitted = { scale, ratio, left, top };
    const fits = (designed, available) => designed * scale <= available + 1e-6;
    root.classList.toggle('fitted', fits(designedWidth, width) && fits(designedHeight, height));
    // Moved by its transform: a left and a top would be rounded to a 64th of a CSS pixel.
    element.style.transform = `translate(${left}px, ${top}px) scale(${scale})`;
    if (rescaled) {
      watchResolution(ratio);
      onFit(scale, ratio);
    }
  }
  // A change of the ratio alone, without a change of the viewport: a move to another screen.
  let resolution;
  function watchResolution(ratio) {
    resolution?.removeEventListener('change', fit);
    resolution = matchMedia(`(resolution: ${ratio}dppx)`);
    resolution.addEventListener('change', fit);
  }
  window.addEventListener('resize', fit);
  // Where the browser changes the ratio without telling either way, the watched element's size in
  // device pixels changes all the same.
  try {
    new ResizeObserver(fit).observe(watched, { box: 'device-pixel-content-box' });
  } catch {
    // A browser without device-pixel boxes still tells of the changes above.
  }
  fit();
  return fit;
}
