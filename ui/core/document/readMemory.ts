import { refuseDocument } from './unreadableDocument';

/*
 * What reading one document file may allocate. A file carries its pixels as
 * base64 text, so images that come with their data cost no more than the
 * text that the caller already holds. What the reader makes up on its own
 * (an image cut short and zero-extended to the canvas, a saved selection
 * spread from its run lengths, terrain cells) could otherwise turn a few
 * bytes of file into gigabytes; that part is bounded.
 */

/** The most bytes reading one file may allocate beyond the data the file itself carries. */
export const readAllowanceBytes = 256 * 1024 * 1024;

/** The account of one read: every buffer the reader allocates is claimed here first. */
export interface ReadMemory {
  /** Bytes claimed so far. */
  readonly claimedBytes: number;
  /**
   * Claims a buffer of `bytes` before it is allocated, `carried` of which
   * come from the file's own data; refuses the file when what it does not
   * carry passes the allowance.
   */
  claim(bytes: number, carried?: number): void;
}

export function readMemory(): ReadMemory {
  let claimedBytes = 0;
  let beyondDataBytes = 0;
  return {
    get claimedBytes() {
      return claimedBytes;
    },
    claim(bytes, carried = 0) {
      beyondDataBytes += bytes - Math.min(bytes, carried);
      if (beyondDataBytes > readAllowanceBytes) {
        const allowanceMb = readAllowanceBytes / (1024 * 1024);
        refuseDocument(`images, selections and terrain cells need more than ${allowanceMb} MB beyond the data the file holds`);
      }
      claimedBytes += bytes;
    },
  };
}
