/** Thrown when an import would need more memory than it is allowed; the importer turns it into a refusal. */
export class ImportTooLarge extends Error {}

/**
 * The bytes an import may allocate for pictures, counted as it goes, so that a file which claims
 * many or large layers is refused instead of exhausting memory.
 */
export class PixelBudget {
  private left: number;

  constructor(private readonly limitBytes: number) {
    this.left = limitBytes;
  }

  /** Counts an allocation of that many bytes; throws `ImportTooLarge` once the budget is spent. */
  charge(bytes: number): void {
    this.left -= bytes;
    if (this.left < 0) {
      throw new ImportTooLarge(`needs more than ${Math.round(this.limitBytes / (1 << 20))} MiB of pictures`);
    }
  }
}

/** What one import of a layered file may hold in pictures at once. */
export const importPictureBytes = 512 * (1 << 20);
