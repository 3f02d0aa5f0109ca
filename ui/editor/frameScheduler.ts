/** Runs a callback once, at the next animation frame; the function it answers cancels that. */
export interface FrameScheduler {
  request(callback: () => void): () => void;
}

/** The web view's animation frames; under Node, where there are none, a timer of one frame's length. */
export const animationFrameScheduler: FrameScheduler = {
  request(callback) {
    if (typeof requestAnimationFrame === 'function') {
      const id = requestAnimationFrame(() => callback());
      return () => cancelAnimationFrame(id);
    }
    const timer = setTimeout(callback, 16);
    return () => clearTimeout(timer);
  },
};
