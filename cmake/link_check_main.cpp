// The check program of a library (cmake/layers.cmake): nothing runs; linking it is the check.
int main() {
    return 0;
}
